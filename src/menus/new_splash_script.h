#pragma once
// The splash: gives the volumes their first values, then sends a player who has never finished
// the tutorial mission straight into it and everyone else to the menu.
#include "engine/runtime/component.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace game {

class NewSplashScript : public engine::Behaviour {
    ENGINE_COMPONENT(NewSplashScript, engine::Behaviour)
  public:
    // Run counters the mission outcome raises (interstitial pacing).
    static int a;
    static int b;

    engine::Ref<engine::GameObject> bg_panel;
    engine::Ref<engine::GameObject> loading_panel;
    int _scene_index = 0;
    engine::Ref<engine::Text> _loading_percentage;
    engine::Ref<engine::Image> _loading_bar;
    // Parts of a privacy pop-up the scene may carry; the splash does not use them.
    engine::Ref<engine::GameObject> privacay_policy_panel;
    engine::Ref<engine::GameObject> i_accept_btn;
    engine::Ref<engine::GameObject> tick_img;
    engine::Ref<engine::GameObject> lets_play_btn;
    engine::Ref<engine::GameObject> accepted_text;

    void Start() override;
    void MyFun();
    void load_lvl();
    void _start_loading();

    static void Reflect(engine::TypeBuilder<NewSplashScript>& t) {
        t.Field("bg_panel", &NewSplashScript::bg_panel)
            .Field("loading_panel", &NewSplashScript::loading_panel)
            .Field("_scene_index", &NewSplashScript::_scene_index)
            .Field("_loading_percentage", &NewSplashScript::_loading_percentage)
            .Field("_loading_bar", &NewSplashScript::_loading_bar)
            .Field("privacay_policy_panel", &NewSplashScript::privacay_policy_panel)
            .Field("i_accept_btn", &NewSplashScript::i_accept_btn)
            .Field("tick_img", &NewSplashScript::tick_img)
            .Field("lets_play_btn", &NewSplashScript::lets_play_btn)
            .Field("accepted_text", &NewSplashScript::accepted_text)
            .Method("MyFun", &NewSplashScript::MyFun)
            .Method("load_lvl", &NewSplashScript::load_lvl)
            .Method("_start_loading", &NewSplashScript::_start_loading);
    }
};

}  // namespace game
