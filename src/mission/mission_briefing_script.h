#pragma once
// The gameplay scene's set-up: instantiates the stored mission's level object, places the player
// on its vantage point, types out the briefing while the briefing camera circles the target, and
// hands the controls over when the briefing's play button is pressed. It also runs the
// cross-promotion pop-up shown after the last mission.
#include "engine/runtime/assets.h"
#include "engine/runtime/component.h"
#include "engine/ui/text.h"

#include <string>
#include <vector>

namespace game {

class mission_briefing_script : public engine::Behaviour {
    ENGINE_COMPONENT(mission_briefing_script, engine::Behaviour)
  public:
    // The scene's instance, set when the object is created.
    static engine::Ref<mission_briefing_script> instance;

    engine::Ref<engine::GameObject> player;
    std::vector<engine::PrefabRef> Levels;  // one template per mission, by "level_num1"
    engine::Ref<engine::GameObject> mylevel;

    engine::Ref<engine::GameObject> briefing_panel;
    engine::Ref<engine::GameObject> mission_number_text;
    engine::Ref<engine::GameObject> mission_short_briefing;
    engine::Ref<engine::GameObject> mission_detail_briefing;
    std::vector<std::string> short_briefing_strings;
    std::vector<std::string> detail_briefing_strings;
    std::vector<std::string> Texts_target;  // by "level_num"
    engine::Ref<engine::GameObject> TargetText;

    engine::Ref<engine::GameObject> fps_camera;
    engine::Ref<engine::GameObject> GunViewCamera;
    engine::Ref<engine::GameObject> enemy_focus_camera;
    engine::Ref<engine::GameObject> ZoomSlider;
    engine::Ref<engine::GameObject> SliderButton;
    engine::Ref<engine::GameObject> pause_btn;
    engine::Ref<engine::GameObject> look_touch_pad;

    engine::Ref<engine::Text> text_short_desp;
    engine::Ref<engine::Text> text_long_desp;
    float waitTime = 0.025f;

    bool briefing_bool = true;
    bool gun_cross_hair_bool = false;
    engine::Ref<engine::GameObject> tutorial_gameobject;
    std::vector<float> minX;  // yaw limits, by "level_num"
    std::vector<float> maxX;

    std::vector<engine::Ref<engine::GameObject>> cross_promo_init_imgs;
    std::vector<std::string> cross_promo_init_links;
    int cross_promo_init_val = 0;
    bool home_promo_pressed = false;
    bool restart_promo_pressed = false;
    bool next_promo_pressed = false;

    void Awake() override;
    void Start() override;

    void briefing_panel_off();
    void mission_init_work();       // freezes the level
    void mission_init_work_redo();  // unfreezes it

    void promo_init_fun_show();
    void promo_init_fun_hide();
    void promo_init_open_link(int val);
    void promo_init_fun_show_last_level_home();
    void promo_init_fun_show_last_level_restart();
    void promo_init_fun_show_last_level_next();

    // Types the text the component holds out again, one step per waitTime.
    engine::Coroutine TypeWriter(engine::Ref<engine::Text> target);
    // What the typewriter appends at each of its steps (an empty step only waits). Plain
    // characters come one a step; each character of a colour run comes wrapped in its own colour
    // tag, with one empty step after the run; other tags are skipped a character a step.
    static std::vector<std::string> TypeWriterSteps(const std::string& full);

    static void Reflect(engine::TypeBuilder<mission_briefing_script>& t) {
        t.Field("player", &mission_briefing_script::player)
            .Field("Levels", &mission_briefing_script::Levels)
            .Field("mylevel", &mission_briefing_script::mylevel)
            .Field("briefing_panel", &mission_briefing_script::briefing_panel)
            .Field("mission_number_text", &mission_briefing_script::mission_number_text)
            .Field("mission_short_briefing", &mission_briefing_script::mission_short_briefing)
            .Field("mission_detail_briefing", &mission_briefing_script::mission_detail_briefing)
            .Field("short_briefing_strings", &mission_briefing_script::short_briefing_strings)
            .Field("detail_briefing_strings", &mission_briefing_script::detail_briefing_strings)
            .Field("Texts_target", &mission_briefing_script::Texts_target)
            .Field("TargetText", &mission_briefing_script::TargetText)
            .Field("fps_camera", &mission_briefing_script::fps_camera)
            .Field("GunViewCamera", &mission_briefing_script::GunViewCamera)
            .Field("enemy_focus_camera", &mission_briefing_script::enemy_focus_camera)
            .Field("ZoomSlider", &mission_briefing_script::ZoomSlider)
            .Field("SliderButton", &mission_briefing_script::SliderButton)
            .Field("pause_btn", &mission_briefing_script::pause_btn)
            .Field("look_touch_pad", &mission_briefing_script::look_touch_pad)
            .Field("text_short_desp", &mission_briefing_script::text_short_desp)
            .Field("text_long_desp", &mission_briefing_script::text_long_desp)
            .Field("waitTime", &mission_briefing_script::waitTime)
            .Field("briefing_bool", &mission_briefing_script::briefing_bool)
            .Field("gun_cross_hair_bool", &mission_briefing_script::gun_cross_hair_bool)
            .Field("tutorial_gameobject", &mission_briefing_script::tutorial_gameobject)
            .Field("minX", &mission_briefing_script::minX)
            .Field("maxX", &mission_briefing_script::maxX)
            .Field("cross_promo_init_imgs", &mission_briefing_script::cross_promo_init_imgs)
            .Field("cross_promo_init_links", &mission_briefing_script::cross_promo_init_links)
            .Field("cross_promo_init_val", &mission_briefing_script::cross_promo_init_val)
            .Field("home_promo_pressed", &mission_briefing_script::home_promo_pressed)
            .Field("restart_promo_pressed", &mission_briefing_script::restart_promo_pressed)
            .Field("next_promo_pressed", &mission_briefing_script::next_promo_pressed)
            .Method("briefing_panel_off", &mission_briefing_script::briefing_panel_off)
            .Method("mission_init_work", &mission_briefing_script::mission_init_work)
            .Method("mission_init_work_redo", &mission_briefing_script::mission_init_work_redo)
            .Method("promo_init_fun_show", &mission_briefing_script::promo_init_fun_show)
            .Method("promo_init_fun_hide", &mission_briefing_script::promo_init_fun_hide)
            .Method("promo_init_open_link", &mission_briefing_script::promo_init_open_link)
            .Method("promo_init_fun_show_last_level_home",
                    &mission_briefing_script::promo_init_fun_show_last_level_home)
            .Method("promo_init_fun_show_last_level_restart",
                    &mission_briefing_script::promo_init_fun_show_last_level_restart)
            .Method("promo_init_fun_show_last_level_next",
                    &mission_briefing_script::promo_init_fun_show_last_level_next);
    }
};

}  // namespace game
