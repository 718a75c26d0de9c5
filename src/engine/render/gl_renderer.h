#pragma once
// The OpenGL 3.3 core drawing of a frame: for each enabled camera by depth, its sky or clear,
// the batched scenery and the loose renderers lit by the directional light (with a shadow map),
// ambient light and fog; then the 2D list on top. Needs a current GL context.
#include <cstddef>
#include <memory>

namespace engine {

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
    std::unique_ptr<State> s_;
    RenderStats stats_;
};

}  // namespace engine
