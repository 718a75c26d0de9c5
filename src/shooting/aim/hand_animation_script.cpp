/*
 * Runs the mission's opening as a chain of steps. Start sets the target's picture and plays the
 * hand clip, a delayed SetTimeScaleZero freezes the game with the tap prompt up, and the freeze
 * lasts until SetTimeScaleOne is called. That resumes time and schedules HandAnimationOff, which
 * swaps the hand view for the gun view and unlocks zooming. The scene references go through null
 * checks, so a missing one skips only its own effect.
 */
#include "shooting/aim/hand_animation_script.h"

#include "core/anim_names.h"
#include "core/stored_keys.h"
#include "core/tags.h"
#include "engine/anim/animation.h"
#include "engine/anim/tween.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "engine/runtime/show.h"
#include "engine/runtime/statics.h"
#include "engine/runtime/time.h"
#include "engine/ui/graphic.h"
#include "mission/level_scripts_link.h"

namespace game {

ENGINE_REGISTER_COMPONENT(HandAnimationScript)

engine::Ref<HandAnimationScript> HandAnimationScript::instance;
ENGINE_STATIC_FIELD(HandAnimationScript, instance);

namespace {

// Returns the clip's state so that the caller can adjust its speed once it plays, or null when the
// object or its Animation component is missing.
engine::AnimationState* PlayClip(engine::GameObject* go, const char* clip) {
    auto* anim = go ? go->GetComponent<engine::Animation>() : nullptr;
    if (!anim) return nullptr;
    anim->Play(clip);
    return anim->GetState(clip);
}

}  // namespace

void HandAnimationScript::Start() {
    instance = this;
    // Stays false through the whole opening; HandAnimationOff sets it once the rifle view is up.
    gun_on_for_crosshair = false;

    const int level = engine::Prefs::GetInt(keys::level_num);
    if (engine::GameObject* target = TargetImage.Get()) {
        auto* image = target->GetComponent<engine::Image>();
        // The index and the Image component are tested together, so either one failing leaves the
        // picture unchanged and logs the same warning.
        if (level >= 0 && level < static_cast<int>(ImagesOfTarget.size()) && image)
            image->sprite = ImagesOfTarget[level];
        else
            engine::LogWarn("HandAnimationScript: no target picture for mission index {}", level);
    }
    if (engine::AnimationState* hand = PlayClip(HandAnimationObject.Get(), clips::kHandAnimation))
        hand->speed = kHandSpeed;
    Invoke("SetTimeScaleZero", kFreezeDelay);
}

void HandAnimationScript::SetTimeScaleZero() {
    engine::Time::SetTimeScale(0);
    // The button becomes usable only with the freeze, so it cannot be pressed through it while the
    // hand clip is still running.
    if (engine::Button* button = SlideButton.Get()) button->SetInteractable(true);
    engine::ShowIfThere(TapAnywhere, true);
}

void HandAnimationScript::SetTimeScaleOne() {
    engine::Time::SetTimeScale(1);
    if (engine::GameObject* circle = SlideCircle.Get())
        if (auto* tween = circle->GetComponent<engine::TweenPosition>()) tween->SetEnabled(true);
    engine::ShowIfThere(TapAnywhere, false);
    // Switching off the button's whole object removes it from the screen, so the resume step
    // cannot be started from it a second time.
    if (engine::Button* button = SlideButton.Get()) button->gameObject()->SetActive(false);
    Invoke("HandAnimationOff", kPlayDelay);
}

void HandAnimationScript::HandAnimationOff() {
    engine::ShowIfThere(BlackShade, true);
    engine::ShowIfThere(GunViewCamera, true);
    engine::ShowIfThere(HandAnimationCamera, false);
    engine::ShowIfThere(HandAnimationObject, false);
    const bool starterRifle = engine::Prefs::GetInt(keys::gun) == 0;
    // Stored rifle 0 is looked up under a different tag from all the others. If no object carries
    // the tag, PlayClip gets null and the start animation is skipped.
    PlayClip(engine::GameObject::FindWithTag(starterRifle ? tags::kGunUsed2 : tags::kGunUsed),
             clips::kStartGunAnimation);
    if (engine::Slider* slider = ZoomSlider.Get()) slider->SetInteractable(true);
    gun_on_for_crosshair = true;
    // The coach of the first mission, switched on by the intro for a new player.
    const LevelScriptsLink* scripts = LevelScriptsLink::Get();
    // Both stored values must be 0, so either one being set keeps the coach off. The scripts link
    // is tested first because it may be null.
    if (scripts && engine::Prefs::GetInt(keys::Tutorial) == 0 &&
        engine::Prefs::GetInt(keys::Tutorial_lvl1) == 0)
        scripts->EnableCoach(*gameObject());
}

void HandAnimationScript::Reflect(engine::TypeBuilder<HandAnimationScript>& t) {
    t.Field("HandAnimationCamera", &HandAnimationScript::HandAnimationCamera)
        .Field("HandAnimationObject", &HandAnimationScript::HandAnimationObject)
        .Field("GunViewCamera", &HandAnimationScript::GunViewCamera)
        .Field("SlideCircle", &HandAnimationScript::SlideCircle)
        .Field("BlackShade", &HandAnimationScript::BlackShade)
        .Field("TapAnywhere", &HandAnimationScript::TapAnywhere)
        .Field("TargetImage", &HandAnimationScript::TargetImage)
        .Field("SlideButton", &HandAnimationScript::SlideButton)
        .Field("ZoomSlider", &HandAnimationScript::ZoomSlider)
        .Field("ImagesOfTarget", &HandAnimationScript::ImagesOfTarget)
        .Field("gun_on_for_crosshair", &HandAnimationScript::gun_on_for_crosshair)
        .Method("SetTimeScaleZero", &HandAnimationScript::SetTimeScaleZero)
        .Method("SetTimeScaleOne", &HandAnimationScript::SetTimeScaleOne)
        .Method("HandAnimationOff", &HandAnimationScript::HandAnimationOff);
}

}  // namespace game
