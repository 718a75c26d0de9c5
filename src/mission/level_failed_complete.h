#pragma once
// The stored-flag outcome path: older mission scripts report a result by storing
// "level_failed_complete" = "complete" or "failed"; this watcher pays, records progress and
// shows its own result screen, with time almost stopped.
#include "engine/runtime/component.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace game {

class level_failed_complete : public engine::Behaviour {
    ENGINE_COMPONENT(level_failed_complete, engine::Behaviour)
  public:
    // Cleared by every result; nothing else depends on it.
    static bool gun_scope;

    engine::Ref<engine::GameObject> failed_canvas;
    engine::Ref<engine::GameObject> complete_canvas;
    engine::Ref<engine::GameObject> touch_canvas;
    engine::Ref<engine::Canvas> touch;  // the canvas of touch_canvas, taken on the first frame
    engine::Ref<engine::GameObject> action_Camera;
    engine::Ref<engine::GameObject> top_bar;
    engine::Ref<engine::Text> bar_text;
    engine::Ref<engine::Text> headshot;
    engine::Ref<engine::Text> bodyshot;
    engine::Ref<engine::Text> total;
    engine::Ref<engine::Text> failed_text;
    engine::Ref<engine::Slider> slide;  // the zoom slider

    bool level_comp = false;  // a completion was handled
    bool temp = false;        // a result has been handled in this scene load

    static constexpr int kHeadShotBonus = 1000;
    static constexpr int kBodyShotReward = 500;

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<level_failed_complete>& t) {
        t.Field("failed_canvas", &level_failed_complete::failed_canvas)
            .Field("complete_canvas", &level_failed_complete::complete_canvas)
            .Field("touch_canvas", &level_failed_complete::touch_canvas)
            .Field("touch", &level_failed_complete::touch)
            .Field("action_Camera", &level_failed_complete::action_Camera)
            .Field("top_bar", &level_failed_complete::top_bar)
            .Field("bar_text", &level_failed_complete::bar_text)
            .Field("headshot", &level_failed_complete::headshot)
            .Field("bodyshot", &level_failed_complete::bodyshot)
            .Field("total", &level_failed_complete::total)
            .Field("failed_text", &level_failed_complete::failed_text)
            .Field("slide", &level_failed_complete::slide)
            .Field("level_comp", &level_failed_complete::level_comp)
            .Field("temp", &level_failed_complete::temp)
            .Routine("ShowComplete", &level_failed_complete::ShowComplete)
            .Routine("ShowFailed", &level_failed_complete::ShowFailed);
    }

  private:
    void HandleComplete();
    void HandleFailed();
    engine::Coroutine ShowComplete();
    engine::Coroutine ShowFailed();
};

}  // namespace game
