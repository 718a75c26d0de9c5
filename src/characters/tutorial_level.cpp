/*
 * Coaches a new player through zooming, aiming and firing, one caption at a time. Start arms the
 * coach only when both stored values are 0, and a chain of delayed calls then shows the zoom
 * slider. Update waits for the slider to reach its maximum and opens the aim step; FixedUpdate
 * casts a ray from the camera and opens the fire step when it meets the floor tag. The flags
 * coaching_, flag, flag_ray and aiming_ keep these steps in order and let each happen once.
 * Delayed calls and the typing coroutine are started by name, using names that Reflect registers.
 */
#include "characters/tutorial_level.h"

#include "core/stored_keys.h"
#include "core/tags.h"
#include "engine/input/look_pad.h"
#include "engine/physics/physics.h"
#include "engine/platform/analytics.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "engine/render/camera.h"
#include "engine/runtime/show.h"
#include "engine/runtime/statics.h"
#include "engine/ui/slider.h"
#include "mission/mission_briefing_script.h"
#include "mission/mission_initial_work.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TutorialLevel)
engine::Ref<TutorialLevel> TutorialLevel::instance;
ENGINE_STATIC_FIELD(TutorialLevel, instance);

namespace {

// The order of these delays matters. ObjectFalse hides the controls at 0.2 s, SetTutorial runs at
// 1.5 s and SliderOn at 1.5 + 0.5 = 2.0 s. If the hiding came last, it would remove the slider
// that had just been shown.
constexpr float kObjectFalseDelay = 0.2f;
constexpr float kSetTutorialDelay = 1.5f;
constexpr float kSliderOnDelay = 0.5f;
constexpr float kRotationObjectOnDelay = 0.1f;
constexpr float kRayLength = 1500;

// Positions in texts_of_aniamtions, so that list needs its captions in this order and at least
// three of them.
constexpr int kZoomCaption = 0;
constexpr int kAimCaption = 1;
constexpr int kFireCaption = 2;

// Used to register, start and stop the coroutine, so the three cannot drift apart.
constexpr const char* kTypewriter = "typewriter_Effect_tutorial";

// Each step's analytics event and its one field, sent with the value 1.
struct StepEvent {
    const char* name;
    const char* field;
};
constexpr StepEvent kZoomEvent{"Level_1_zoom_v34", "zoom"};
constexpr StepEvent kAimEvent{"Level_1_aim_v34", "aim"};
constexpr StepEvent kShootEvent{"Level_1_shoot_v34", "shoot"};
constexpr StepEvent kStealthEvent{"Level_1_v34", "stealth"};

void Send(const StepEvent& e) {
    engine::Analytics::SendEvent(e.name, e.field, 1);
}

// The target indicators stay hidden in a new player's first mission until the zoom step is done.
void ShowTargetIndicators() {
    const mission_briefing_script* briefing = mission_briefing_script::instance.Get();
    engine::GameObject* level = briefing ? briefing->mylevel.Get() : nullptr;
    auto* work = level ? level->GetComponent<mission_initial_work>() : nullptr;
    // A gap anywhere between the briefing, its level and the component ends up here. It is only
    // logged, so the tutorial itself goes on.
    if (!work) {
        engine::LogWarn("TutorialLevel: no level object to show the target indicators on");
        return;
    }
    work->turn_on_indicator_for_tutorialvl1();
}

}  // namespace

void TutorialLevel::LockLookPad(bool locked) {
    engine::LookPad* pad = look_touch_pad->GetComponent<engine::LookPad>();
    // An object without a look pad raises an exception, so the lock is never skipped silently.
    if (!pad)
        throw engine::MissingReference("'" + look_touch_pad->name() + "' carries no look pad");
    pad->SetLocked(locked);
}

void TutorialLevel::Start() {
    // Set before the early return, so the instance is available even when no coaching takes place.
    instance = this;
    flag = flag2 = true;
    if (engine::Prefs::GetInt(keys::level_num) != 0 || engine::Prefs::GetInt(keys::user) != 0)
        return;
    coaching_ = true;
    Invoke("SetTutorial", kSetTutorialDelay);
    Invoke("ObjectFalse", kObjectFalseDelay);
    // The view stays locked through the zoom step, until rotation_object_on releases it.
    LockLookPad(true);
}

void TutorialLevel::Update() {
    // Idle (a returning player, a later mission), the coach never touches the controls.
    if (!coaching_ || !flag || !ZoomImage || !ZoomImage->activeInHierarchy()) return;
    const engine::Slider* slider = Slider->GetComponent<engine::Slider>();
    if (!slider) throw engine::MissingReference("'" + Slider->name() + "' carries no slider");
    // The step ends only at the exact maximum: with a maximum of 1, a value of 0.99 keeps it
    // waiting.
    if (slider->value() != slider->maxValue()) return;
    // Cleared at once, so the next frame stops at the first test and the aim step is not scheduled
    // again.
    flag = false;
    // The ray test is allowed from here on, but FixedUpdate also waits for aiming_, which
    // rotation_object_on sets 0.1 s later.
    flag_ray = true;
    Invoke("rotation_object_on", kRotationObjectOnDelay);
    ShowTargetIndicators();
}

void TutorialLevel::FixedUpdate() {
    // The fire step follows the drag step, even when the view already rests on the target.
    if (!flag_ray || !aiming_) return;
    const engine::Camera* view = engine::Camera::main();
    if (!view) return;
    engine::RaycastHit hit;
    const engine::Transform* eye = view->transform();
    // With nothing hit within kRayLength, or with a hit on an object of another tag, the step
    // stays open and the next fixed tick tries again.
    if (!engine::Physics::Raycast(eye->position(), eye->forward(), kRayLength, hit)) return;
    if (!hit.transform->gameObject()->CompareTag(tags::kFloor)) return;
    // Lowered before the fire step opens, so its caption and event come only once.
    flag_ray = false;
    rotation_object_off();
}

void TutorialLevel::ObjectFalse() {
    engine::Show(RotationObject, false);
    engine::Show(Slider, false);
    engine::Show(StealthButton, false);
    engine::Show(FireButton, false);
}

void TutorialLevel::SetTutorial() {
    engine::Show(ObjectOfTutorial, true);
    Invoke("SliderOn", kSliderOnDelay);
}

void TutorialLevel::SliderOn() {
    engine::Show(Slider, true);
    engine::Show(Hand, true);
    play_text_anim_fun(kZoomCaption);
    Send(kZoomEvent);
}

void TutorialLevel::rotation_object_on() {
    LockLookPad(false);
    engine::Show(Hand, false);
    engine::Show(Slider, false);  // the view stays zoomed in
    engine::Show(RotationObject, true);
    // Lets FixedUpdate begin testing the view, now that the player can move it.
    aiming_ = true;
    play_text_anim_fun(kAimCaption);
    Send(kAimEvent);
}

void TutorialLevel::rotation_object_off() {
    engine::Show(RotationObject, false);
    engine::Show(FireButton, true);
    engine::Show(FireArrow, true);
    play_text_anim_fun(kFireCaption);
    Send(kShootEvent);
}

// Replaces the zoom and fire controls with the stealth arrow and text. The step flags are left
// alone, so this does not move the zoom, aim and fire sequence forward or back.
void TutorialLevel::StealthOn() {
    engine::Show(Slider, false);
    engine::Show(Hand, false);
    engine::Show(FireButton, false);
    engine::Show(StealthArrow, true);
    engine::Show(StealthText, true);
    Send(kStealthEvent);
}

void TutorialLevel::play_text_anim_fun(int val) {
    // With three captions, 0 to 2 are valid and 3 throws. The test comes before the stop below, so
    // a bad number leaves a caption that is still being typed undisturbed.
    if (val < 0 || val >= static_cast<int>(texts_of_aniamtions.size()))
        throw engine::MissingReference("TutorialLevel.texts_of_aniamtions has no caption " +
                                       std::to_string(val) + " (it holds " +
                                       std::to_string(texts_of_aniamtions.size()) + ")");
    // Ends the typing in progress, so that two runs never write at the same time. The target is
    // set before the start because the coroutine reads it when it begins.
    StopCoroutine(kTypewriter);
    text_to_animate = texts_of_aniamtions[static_cast<size_t>(val)];
    StartCoroutine(kTypewriter);
}

engine::Coroutine TutorialLevel::typewriter_Effect_tutorial() {
    // A local reference keeps this run on its own caption, whatever text_to_animate points to
    // later.
    engine::Ref<engine::Text> caption = text_to_animate;
    // The caption's own text is the source, so it has to be split into steps before it is cleared
    // on the next line.
    const std::vector<std::string> steps = mission_briefing_script::TypeWriterSteps(caption->text);
    caption->SetText("");
    for (const std::string& step : steps) {
        caption->text += step;
        // The pause follows every step, so 20 steps with waitseconds at 0.05 take about one
        // second.
        co_await engine::WaitForSeconds(waitseconds);
    }
}

// The names given to Invoke above, such as "SetTutorial" and "rotation_object_on", are the ones
// registered here. Renaming a method means changing both places.
void TutorialLevel::Reflect(engine::TypeBuilder<TutorialLevel>& t) {
    t.Field("ObjectOfTutorial", &TutorialLevel::ObjectOfTutorial)
        .Field("RotationObject", &TutorialLevel::RotationObject)
        .Field("Slider", &TutorialLevel::Slider)
        .Field("StealthButton", &TutorialLevel::StealthButton)
        .Field("FireButton", &TutorialLevel::FireButton)
        .Field("Hand", &TutorialLevel::Hand)
        .Field("StealthText", &TutorialLevel::StealthText)
        .Field("StealthArrow", &TutorialLevel::StealthArrow)
        .Field("ZoomImage", &TutorialLevel::ZoomImage)
        .Field("StealthCircle", &TutorialLevel::StealthCircle)
        .Field("FireArrow", &TutorialLevel::FireArrow)
        .Field("look_touch_pad", &TutorialLevel::look_touch_pad)
        .Field("flag", &TutorialLevel::flag)
        .Field("flag_ray", &TutorialLevel::flag_ray)
        .Field("flag2", &TutorialLevel::flag2)
        .Field("texts_of_aniamtions", &TutorialLevel::texts_of_aniamtions)
        .Field("text_to_animate", &TutorialLevel::text_to_animate)
        .Field("waitseconds", &TutorialLevel::waitseconds)
        .Method("ObjectFalse", &TutorialLevel::ObjectFalse)
        .Method("SetTutorial", &TutorialLevel::SetTutorial)
        .Method("SliderOn", &TutorialLevel::SliderOn)
        .Method("rotation_object_on", &TutorialLevel::rotation_object_on)
        .Method("rotation_object_off", &TutorialLevel::rotation_object_off)
        .Method("StealthOn", &TutorialLevel::StealthOn)
        .Method("play_text_anim_fun", &TutorialLevel::play_text_anim_fun)
        .Routine(kTypewriter, &TutorialLevel::typewriter_Effect_tutorial);
}

}  // namespace game
