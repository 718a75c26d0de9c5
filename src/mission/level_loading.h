#pragma once
// The gameplay scene's fade-in and the heads-up display's bullet icons, ammunition text and
// reload pause: after a magazine's worth of "Fire1" presses the fire button goes away for 3.5 s.
#include "engine/runtime/component.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

#include <vector>

namespace game {

class level_loading : public engine::Behaviour {
    ENGINE_COMPONENT(level_loading, engine::Behaviour)
  public:
    static engine::Ref<level_loading> instance;
    // When false, the stored-flag outcome path writes its default failure text.
    static bool failed;

    engine::Ref<engine::Image> whiteScreen;
    engine::Ref<engine::GameObject> touch_canvas;
    engine::Ref<engine::Canvas> touch;
    engine::Ref<engine::GameObject> action_Camera;
    engine::Ref<engine::GameObject> pause_btn;
    std::vector<engine::Ref<engine::GameObject>> ammo_white;  // bullet icons
    int WhiteBullets = 0;
    int bullet_count = 0;
    bool temp = false;  // a reload pause is running
    engine::Ref<engine::GameObject> FireButton;
    engine::Ref<engine::Slider> ZoomSlider;
    engine::Ref<engine::GameObject> MyScope;
    engine::Ref<engine::GameObject> ReloadSound;
    engine::Ref<engine::Text> ammos;
    bool flag = false;  // the rifle's zoom state, kept during a reload pause
    bool ReloadFlag = false;
    engine::Ref<engine::GameObject> level17_text;

    void Awake() override;
    void Start() override;
    void Update() override;

    void wait_for_bullets();
    void change_day_night() {}

    static void Reflect(engine::TypeBuilder<level_loading>& t) {
        t.Field("whiteScreen", &level_loading::whiteScreen)
            .Field("touch_canvas", &level_loading::touch_canvas)
            .Field("touch", &level_loading::touch)
            .Field("action_Camera", &level_loading::action_Camera)
            .Field("pause_btn", &level_loading::pause_btn)
            .Field("ammo_white", &level_loading::ammo_white)
            .Field("WhiteBullets", &level_loading::WhiteBullets)
            .Field("bullet_count", &level_loading::bullet_count)
            .Field("temp", &level_loading::temp)
            .Field("FireButton", &level_loading::FireButton)
            .Field("ZoomSlider", &level_loading::ZoomSlider)
            .Field("MyScope", &level_loading::MyScope)
            .Field("ReloadSound", &level_loading::ReloadSound)
            .Field("ammos", &level_loading::ammos)
            .Field("flag", &level_loading::flag)
            .Field("ReloadFlag", &level_loading::ReloadFlag)
            .Field("level17_text", &level_loading::level17_text)
            .Method("wait_for_bullets", &level_loading::wait_for_bullets)
            .Method("change_day_night", &level_loading::change_day_night)
            .Routine("FadeOutWhiteScreen", &level_loading::FadeOutWhiteScreen);
    }

  private:
    engine::Coroutine FadeOutWhiteScreen();
    // Moves the white screen's alpha toward `target` over `seconds` of real time; a new fade
    // takes over from wherever the last one had got to.
    void StartFade(float target, float seconds);
    void AdvanceFade();
    bool fading_ = false;
    float fadeFrom_ = 0, fadeTo_ = 0, fadeSeconds_ = 0, fadeElapsed_ = 0;
};

}  // namespace game
