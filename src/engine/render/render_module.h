#pragma once
// The drawing phase of the frame. With a window it draws the cameras in Render() and the 2D
// list (canvases, then OnGUI) in AfterGUI(); headless it only keeps the 2D list and the scene's
// look up to date, so nothing needs a GL context.
#include "engine/render/gl_renderer.h"
#include "engine/render/render_scale.h"
#include "engine/runtime/engine.h"

#include <memory>

namespace engine {

class Window;

class RenderModule : public EngineModule {
  public:
    explicit RenderModule(Window* window);  // null: headless
    ~RenderModule() override;
    const char* Name() const override { return "render"; }
    void BeginFrame() override;
    void Render() override;
    void AfterGUI() override;
    void SceneLoaded(Scene& scene) override;

    // Draws the last frame again from the same state (the world has not moved and the 2D list is
    // kept until the next frame starts), so a screenshot can be read back after the loop ended.
    void RedrawLastFrame();

    bool drawing() const { return renderer_ != nullptr; }
    const RenderStats* stats() const { return renderer_ ? &renderer_->stats() : nullptr; }

    // The share the 3D view is drawn at: the fixed one, or the automatic mode's latest choice.
    float viewShare() const;

  private:
    Window* window_;
    std::unique_ptr<GlRenderer> renderer_;
    AutoScaler autoScaler_;
    double frameStartedAt_ = -1;
};

}  // namespace engine
