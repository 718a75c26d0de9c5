#pragma once
// The UI's part of the frame: at the start it ends pointers whose widget went away; in the
// drawing phase it tints the widgets by state and, when drawing, adds the canvases to the 2D
// list (under the OnGUI pass, which follows).
#include "engine/runtime/engine.h"

namespace engine {

class UiModule : public EngineModule {
public:
    explicit UiModule(bool draw) : draw_(draw) {}
    const char* Name() const override { return "ui"; }
    void BeginFrame() override;
    void Render() override;
    void SceneUnloading(Scene& scene) override;
    void SetDrawing(bool draw) { draw_ = draw; }

private:
    bool draw_;
};

}  // namespace engine
