#pragma once
// The UI's part of the frame: at the start it ends pointers whose widget went away; in the
// drawing phase it tints the widgets by state and, when drawing, adds the canvases to the 2D
// list (under the OnGUI pass, which follows).
#include "engine/runtime/engine.h"

#include <string>

namespace engine {

class UiModule : public EngineModule {
public:
    explicit UiModule(bool draw) : draw_(draw) {}
    const char* Name() const override { return "ui"; }
    void BeginFrame() override;
    void Render() override;
    void SceneUnloading(Scene& scene) override;
    void SetDrawing(bool draw) { draw_ = draw; }
    // A line over everything at the top of the screen for `seconds` of unscaled time: what the
    // program must tell the player about itself (settings that will not be saved).
    void ShowNotice(std::string text, double seconds);
    const std::string& notice() const { return notice_; }

private:
    bool draw_;
    std::string notice_;
    double noticeUntil_ = 0;
};

}  // namespace engine
