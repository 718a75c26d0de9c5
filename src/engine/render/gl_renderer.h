#pragma once
// The OpenGL 3.3 core drawing of a frame: for each enabled camera by depth, its sky or clear,
// the batched scenery and the loose renderers lit by the directional light (with a shadow map),
// ambient light and fog; then the 2D list on top. Cameras with a target texture draw into it
// (render_target.h) before the screen's cameras. Needs a current GL context.
#include <cstddef>
#include <memory>

namespace engine {

class Camera;

struct RenderStats {
    size_t drawCalls = 0;
    size_t batches = 0;
    size_t looseRenderers = 0;
    size_t triangles = 0;
};

class GlRenderer {
  public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void DrawWorld(int screenWidth, int screenHeight);
    void Draw2D(int screenWidth, int screenHeight);
    const RenderStats& stats() const { return stats_; }

    struct State;

  private:
    // One camera's clear, scenery and sky into the bound framebuffer of width x height pixels.
    void DrawView(const Camera& cam, int width, int height);
    void DrawIntoTarget(const Camera& cam);

    std::unique_ptr<State> s_;
    RenderStats stats_;
};

}  // namespace engine
