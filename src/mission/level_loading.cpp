/*
 * Fades the scene in through a white screen and runs the bullet icons, the ammunition text and the
 * reload pause. Awake starts the fade, Start resets the counters, and Update advances the fade and
 * counts "Fire1" presses frame by frame. When the presses reach the stored magazine size, Update
 * takes the fire button away and schedules wait_for_bullets, which gives it back. The two share
 * temp, bullet_count and flag, so a step added to one end of the pause needs its opposite at the
 * other.
 */
#include "mission/level_loading.h"

#include "core/anim_names.h"
#include "core/stored_keys.h"
#include "core/tags.h"
#include "core/touch_controls.h"
#include "engine/anim/animation.h"
#include "engine/audio/audio_listener.h"
#include "engine/input/input.h"
#include "engine/platform/prefs.h"
#include "engine/runtime/statics.h"
#include "engine/runtime/time.h"
#include "mission/enemy_counter.h"
#include "mission/shooting_link.h"

#include <algorithm>
#include <string>

namespace game {

ENGINE_REGISTER_COMPONENT(level_loading)
engine::Ref<level_loading> level_loading::instance;
bool level_loading::failed = false;
ENGINE_STATIC_FIELD(level_loading, instance);
ENGINE_STATIC_FIELD(level_loading, failed);

namespace {

constexpr float kFadeSeconds = 2;
constexpr float kFadeOutDelay = 1;
constexpr float kReloadPause = 3.5f;
constexpr float kReloadClipSpeed = 1.1f;
constexpr float kDayNightDelay = 0.1f;

// The rifle and the bullet camera belong to the shooting, which is built on the mission.
ShootingLink& Shooting() {
    ShootingLink* shooting = ShootingLink::Get();
    if (!shooting) throw engine::MissingReference("no rifle in this build");
    return *shooting;
}

// The equipped rifle's object.
engine::GameObject& Rifle() {
    engine::GameObject* rifle = engine::GameObject::FindWithTag(tags::kGunUsed);
    // The tag alone is not enough: the shooting side must also recognise the object as carrying a
    // rifle.
    if (!rifle || !Shooting().CarriesRifle(*rifle))
        throw engine::MissingReference(std::string("no rifle on an object tagged ") +
                                       tags::kGunUsed);
    return *rifle;
}

// The animation of the equipped rifle: rifle 0 keeps it on its own tag.
engine::Animation& RifleAnimation() {
    const char* tag = engine::Prefs::GetInt(keys::gun) == 0 ? tags::kGunUsed2 : tags::kGunUsed;
    engine::GameObject* go = engine::GameObject::FindWithTag(tag);
    engine::Animation* animation = go ? go->GetComponent<engine::Animation>() : nullptr;
    if (!animation)
        throw engine::MissingReference(std::string("no rifle animation on an object tagged ") +
                                       tag);
    return *animation;
}

}  // namespace

void level_loading::Awake() {
    instance = this;
    // This fade to white is cut short, because FadeOutWhiteScreen replaces it after 1 of its 2
    // seconds. At normal time scale a screen starting at alpha 0 gets to about 0.5, then sinks to
    // 0 over 2 seconds.
    StartFade(1, kFadeSeconds);
    StartCoroutine(FadeOutWhiteScreen());
    const int user = engine::Prefs::GetInt(keys::user);
    // A user value other than 0 or 1 leaves the button as the scene set it.
    if (user == 0)
        pause_btn->SetActive(false);
    else if (user == 1)
        pause_btn->SetActive(true);
}

engine::Coroutine level_loading::FadeOutWhiteScreen() {
    co_await engine::WaitForSeconds(kFadeOutDelay);
    StartFade(0, kFadeSeconds);
}

void level_loading::StartFade(float target, float seconds) {
    fadeFrom_ = whiteScreen->color.a;
    fadeTo_ = target;
    fadeSeconds_ = seconds;
    fadeElapsed_ = 0;
    fading_ = true;
}

void level_loading::AdvanceFade() {
    if (!fading_) return;
    engine::Image* screen = whiteScreen.Get();
    // The image can go away before the fade ends; the fade is then dropped.
    if (!screen) {
        fading_ = false;
        return;
    }
    fadeElapsed_ += engine::Time::unscaledDeltaTime();
    // A duration of zero or less jumps straight to the target instead of dividing by zero. The cap
    // stops a long frame from overshooting: 2.5 s elapsed of 2 gives 1, not 1.25.
    const float t = fadeSeconds_ > 0 ? std::min(1.0f, fadeElapsed_ / fadeSeconds_) : 1.0f;
    screen->color.a = fadeFrom_ + (fadeTo_ - fadeFrom_) * t;
    if (t >= 1) fading_ = false;
}

void level_loading::Start() {
    Invoke("change_day_night", kDayNightDelay);
    engine::AudioListener::volume = engine::Prefs::GetFloat(keys::sound);
    // A static outlives the component, so a value left by an earlier scene is cleared here.
    failed = false;
    bullet_count = 0;
    temp = false;
    action_Camera->SetActive(false);
    touch = touch_canvas->GetComponent<engine::Canvas>();
    touch->SetEnabled(false);
    // True means that no reload pause holds the controls; Update clears it and wait_for_bullets
    // sets it again.
    ReloadFlag = true;
    WhiteBullets = engine::Prefs::GetInt(keys::NumOfBullets);
}

void level_loading::Update() {
    AdvanceFade();

    if (engine::Input::GetButtonDown(controls::kFire1)) {
        // The rifle stores its magazine size when it first becomes active, after this component
        // started: a fresh magazine counts from what is stored now.
        if (bullet_count == 0) WhiteBullets = engine::Prefs::GetInt(keys::NumOfBullets);
        // A press with no icon left (during a reload pause) still counts, but has none to hide.
        const int icon = WhiteBullets - 1;
        // Icons go out from the highest index down: with 5 stored, the first press hides icon 4
        // and the fifth hides icon 0. The upper bound covers a magazine larger than the icon list.
        if (icon >= 0 && icon < static_cast<int>(ammo_white.size()))
            ammo_white[icon]->SetActive(false);
        WhiteBullets = std::max(0, WhiteBullets - 1);
        bullet_count += 1;
    }

    // Presses during the pause still count, so the total can pass the magazine size. temp keeps
    // the pause from starting again on each following frame, and a stored mission result keeps it
    // from starting at all.
    if (bullet_count >= engine::Prefs::GetInt(keys::NumOfBullets) && !temp &&
        engine::Prefs::GetString(keys::level_failed_complete) == keys::outcome_flag::kNull) {
        temp = true;
        FireButton->SetActive(false);
        ZoomSlider->SetInteractable(false);
        engine::Animation& rifle = RifleAnimation();
        if (engine::AnimationState* reload = rifle.GetState(clips::kReload))
            reload->speed = kReloadClipSpeed;
        rifle.Play(clips::kReload);
        ReloadSound->SetActive(true);
        Invoke("wait_for_bullets", kReloadPause);
        flag = Shooting().Zooming(Rifle());
        MyScope->SetActive(false);
        ReloadFlag = false;
    }

    // The first number is the stored ammo plus one: ammo 4 and ammo_pack 20 read "5 / 20".
    ammos->SetText(std::to_string(engine::Prefs::GetInt(keys::ammo) + 1) + " / " +
                   std::to_string(engine::Prefs::GetInt(keys::ammo_pack)));
}

// Ends the pause that Update began. The early return leaves temp true and the fire button hidden,
// and while temp is true Update starts no second pause.
void level_loading::wait_for_bullets() {
    // Once the mission is won or the bullet camera runs, the pause stays.
    if (EnemyCounter::instance->TotalEnemies == 0 || Shooting().BulletCameraRunning()) return;
    bullet_count = 0;
    WhiteBullets = engine::Prefs::GetInt(keys::NumOfBullets);
    temp = false;
    int lit = 4;
    if (engine::Prefs::GetInt(keys::gun) == 0) {
        const int magazine = engine::Prefs::GetInt(keys::GunMagazine1);
        // For example, a stored magazine of 1 gives 3, so icons 0 to 2 come back on. Rifles other
        // than 0 keep the default of 4.
        lit = magazine == 0 ? 2 : magazine == 1 ? 3 : 4;
    }
    // Checked before the loop, so a short list fails with a clear message instead of being indexed
    // past its end.
    if (static_cast<int>(ammo_white.size()) < lit) {
        throw engine::MissingReference("level_loading.ammo_white holds " +
                                       std::to_string(ammo_white.size()) +
                                       " bullet icons; the magazine needs " + std::to_string(lit));
    }
    for (int i = 0; i < lit; ++i) ammo_white[static_cast<size_t>(i)]->SetActive(true);
    ReloadFlag = true;
    FireButton->SetActive(true);
    ZoomSlider->SetInteractable(true);
    RifleAnimation().Stop(clips::kReload);
    ReloadSound->SetActive(false);
    Shooting().SetZooming(Rifle(), flag);
}

}  // namespace game
