#pragma once
// The OpenGL 3.3 core drawing of a frame: for each enabled camera by depth, its sky or clear,
// the batched scenery and the loose renderers lit by the directional light (with a shadow map),
// ambient light and fog; then the 2D list on top. Cameras with a target texture draw into it
// (render_target.h) before the screen's cameras. The 3D view may be drawn at a share of the
// window's resolution (render_scale.h); the 2D list always at the window's. Needs a current GL context.
#include <array>
#include <cstddef>
#include <memory>

namespace engine {

class Camera;
class Light;

// The passes of a frame, for timing them one by one.
enum class RenderPass { Shadows, Depth, Lit, Sky, Stretch, Interface };
constexpr size_t kRenderPasses = 6;
constexpr std::array<const char*, kRenderPasses> kRenderPassNames = {"shadows", "depth", "lit",
                                                                    "sky",     "stretch", "interface"};

struct RenderStats {
    size_t drawCalls = 0;
    size_t batches = 0;
    size_t looseRenderers = 0;
    size_t triangles = 0;
    float viewShare = 1;              // the 3D view's resolution as a share of the window's
    bool sceneryShadowDrawn = false;  // the scenery's shadow map was drawn again this frame
    // Milliseconds of each pass, summed over the cameras; measured only while
    // GlRenderer::timePasses is set.
    std::array<double, kRenderPasses> passMs{};
};

class GlRenderer {
  public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // `viewShare` below 1 draws the screen's cameras into a smaller buffer, then stretches it
    // over the window with a bilinear filter.
    void DrawWorld(int screenWidth, int screenHeight, float viewShare = 1);
    void Draw2D(int screenWidth, int screenHeight);
    const RenderStats& stats() const { return stats_; }
    // Waits for each pass to be drawn and times it: where a frame's time goes, at the price of
    // the overlap between the program and the rasteriser's threads.
    static inline bool timePasses = false;

    struct State;

  private:
    // Pixels [x0, x1) by [y0, y1) of a framebuffer.
    struct Area {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
    };
    // One camera's clear, scenery and sky into the bound framebuffer of width x height pixels;
    // returns the pixels it drew. Camera rectangles are in screen pixels; `share` maps them to the
    // buffer's.
    Area DrawView(const Camera& cam, int width, int height, float share = 1);
    // `drawn`, the view buffer's pixels that the cameras drew, onto the window: texel for pixel
    // at full size, else stretched over it with a bilinear filter.
    void CopyToWindow(int screenWidth, int screenHeight, float share, const Area& drawn);
    // Clears the bound framebuffer's colour to black everywhere but `kept`; leaves the scissor
    // test off.
    static void ClearOutside(const Area& kept, int width, int height);
    void DrawIntoTarget(const Camera& cam);
    // The scenery's shadow depths when what they show has changed; the moving casters over them
    // when any has moved.
    void DrawShadowMaps(const Light& light, const Camera* view);

    // Times one pass while timePasses is set.
    class PassClock {
      public:
        PassClock(RenderStats& stats, RenderPass pass);
        ~PassClock();
        PassClock(const PassClock&) = delete;
        PassClock& operator=(const PassClock&) = delete;

      private:
        RenderStats& stats_;
        RenderPass pass_;
        double start_ = 0;
    };

    std::unique_ptr<State> s_;
    RenderStats stats_;
};

}  // namespace engine
