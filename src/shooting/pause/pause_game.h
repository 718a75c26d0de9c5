#pragma once
// The gameplay scene's pause menu: the pause key (touch button or back key) and the pause panel's
// resume, restart and home actions, which also serve the result panels; the touch controls come
// on a second after the scene starts; the coin balance and the rating pop-up's stars.
#include "engine/runtime/component.h"
#include "engine/runtime/coroutine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "shooting/rifle/gun.h"

#include <string>
#include <vector>

namespace game {

class pause_game : public engine::Behaviour {
    ENGINE_COMPONENT(pause_game, engine::Behaviour)
  public:
    static engine::Ref<pause_game> instance;  // set on the first frame

    bool PauseFlag = false;   // paused; the rifle draws no crosshair meanwhile
    bool pause_bool = false;  // paused at least once in this scene load

    engine::Ref<engine::GameObject> pause_canvas;
    engine::Ref<engine::GameObject> top_bar;
    engine::Ref<engine::GameObject> loading_canvas;
    engine::Ref<engine::GameObject> action_Camera;
    engine::Ref<engine::GameObject> touch_canvas;
    engine::Ref<engine::Canvas> touch;  // taken from touch_canvas on the first frame

    engine::Ref<engine::GameObject> coins_text;  // carries a text showing "coins"
    engine::Ref<engine::GameObject> bullets_text;
    engine::Ref<engine::Text> out_of_ammo;

    std::vector<engine::Ref<Gun>> gun;  // by the stored "gun"

    engine::Ref<engine::GameObject> FailPanel;
    engine::Ref<engine::GameObject> CompletePanel;

    // The rating pop-up.
    engine::Ref<engine::GameObject> rateus_panel;
    std::vector<engine::Ref<engine::GameObject>> white_stars;
    engine::Ref<engine::GameObject> yes_btn;
    engine::Ref<engine::GameObject> no_btn;
    engine::Ref<engine::GameObject> later_btn;
    engine::Ref<engine::GameObject> rate_us_btn;
    engine::Ref<engine::GameObject> good_rating_text;
    engine::Ref<engine::GameObject> bad_rating_text;
    engine::Ref<engine::Text> rate_us_txt;

    void Start() override;
    void Update() override;

    void pause();
    void resume_game();
    void restart_level();
    void load_home();
    void load_levels();
    void next();
    void rate_us_count(int count);
    void close_rate_us_panel();
    void Rate();

    // Whether the pause key may act this frame (returning player, after the briefing, before a
    // result, while the rifle is in play).
    bool PauseKeyAllowed() const;

    static void Reflect(engine::TypeBuilder<pause_game>& t) {
        t.Field("PauseFlag", &pause_game::PauseFlag)
            .Field("pause_bool", &pause_game::pause_bool)
            .Field("pause_canvas", &pause_game::pause_canvas)
            .Field("top_bar", &pause_game::top_bar)
            .Field("loading_canvas", &pause_game::loading_canvas)
            .Field("action_Camera", &pause_game::action_Camera)
            .Field("touch_canvas", &pause_game::touch_canvas)
            .Field("touch", &pause_game::touch)
            .Field("coins_text", &pause_game::coins_text)
            .Field("bullets_text", &pause_game::bullets_text)
            .Field("out_of_ammo", &pause_game::out_of_ammo)
            .Field("gun", &pause_game::gun)
            .Field("FailPanel", &pause_game::FailPanel)
            .Field("CompletePanel", &pause_game::CompletePanel)
            .Field("rateus_panel", &pause_game::rateus_panel)
            .Field("white_stars", &pause_game::white_stars)
            .Field("yes_btn", &pause_game::yes_btn)
            .Field("no_btn", &pause_game::no_btn)
            .Field("later_btn", &pause_game::later_btn)
            .Field("rate_us_btn", &pause_game::rate_us_btn)
            .Field("good_rating_text", &pause_game::good_rating_text)
            .Field("bad_rating_text", &pause_game::bad_rating_text)
            .Field("rate_us_txt", &pause_game::rate_us_txt)
            .Method("pause", &pause_game::pause)
            .Method("resume_game", &pause_game::resume_game)
            .Method("restart_level", &pause_game::restart_level)
            .Method("load_home", &pause_game::load_home)
            .Method("load_levels", &pause_game::load_levels)
            .Method("next", &pause_game::next)
            .Method("rate_us_count", &pause_game::rate_us_count)
            .Method("close_rate_us_panel", &pause_game::close_rate_us_panel)
            .Method("Rate", &pause_game::Rate)
            .Routine("EnableTouchControls", &pause_game::EnableTouchControls)
            .Routine("ShowLoading", &pause_game::ShowLoading);
    }

  private:
    engine::Coroutine EnableTouchControls();  // 1 s after the first frame
    engine::Coroutine ShowLoading();          // the loading canvas for 3 s
    void SetTouchEnabled(bool enabled);
};

}  // namespace game
