/*
 * Runs the pause, restart and leave flow of the gameplay scene from two flags, stored preferences
 * and show/hide calls. Start hides the menu and keeps the action camera off until a coroutine
 * brings it and the touch canvas on; Update polls the pause key and switches between pause() and
 * resume_game(), which undo each other's canvas, camera, touch, indicator and sound changes. The
 * leaving actions put the time scale back to 1 before loading, and restart_level and load_home
 * hand over to the briefing script's promo once the last mission is complete. Start must run
 * before anything uses instance or touch.
 */
#include "shooting/pause/pause_game.h"

#include "bridges/ad_calls.h"
#include "mission/loading_screen.h"

#include "core/scene_names.h"
#include "core/stored_keys.h"
#include "core/touch_controls.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_listener.h"
#include "engine/input/input.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/find_object.h"
#include "engine/runtime/scene.h"
#include "engine/runtime/scene_manager.h"
#include "engine/runtime/show.h"
#include "engine/runtime/statics.h"
#include "engine/runtime/time.h"
#include "engine/ui/target_indicator.h"
#include "mission/game_stat.h"
#include "mission/mission_briefing_script.h"

#include <exception>

namespace game {

ENGINE_REGISTER_COMPONENT(pause_game)
engine::Ref<pause_game> pause_game::instance;
ENGINE_STATIC_FIELD(pause_game, instance);

namespace {

constexpr float kTouchControlsDelay = 1;
constexpr float kLoadingSeconds = 3;
// Compared with the stored level number; it matters only while the complete panel is up, where the
// promo replaces the scene load.
constexpr int kLastMission = 36;
constexpr int kLitStarsForRating = 4;  // from four stars the player is sent to the store

constexpr const char* kFeedbackText = " Please give us feedback to help us improve";
constexpr const char* kRatingText = " Awesome! Please rate our game on Play Store";

// An exact match with full volume. At a stored 0.5, say, pausing and resuming both leave the
// listener's volume alone, so a player's own quieter setting is not overwritten with 1.
bool SoundFullOn() {
    return engine::Prefs::GetFloat(keys::sound) == 1.0f;
}

// The scene's on-screen indicator layer, active or not.
engine::TargetIndicatorOverlay* FindOverlay() {
    return engine::FindObjectOfType<engine::TargetIndicatorOverlay>(true);
}

// Reads the object's own active flag only; a hidden parent does not count. The reference must be
// set.
bool ShownInHierarchy(const engine::Ref<engine::GameObject>& go) {
    return go->activeSelf();
}

}  // namespace

// ---- pause_game -------------------------------------------------------------------------------

void pause_game::Start() {
    instance = this;
    engine::Show(later_btn, false);
    engine::Show(rate_us_btn, false);
    engine::Show(top_bar, false);
    engine::Show(action_Camera, false);
    engine::Show(pause_canvas, false);
    pause_bool = false;
    // Taken before the coroutine starts, because SetTouchEnabled dereferences it without a check.
    touch = touch_canvas->GetComponent<engine::Canvas>();
    engine::Show(bullets_text, true);
    engine::Show(coins_text, true);
    StartCoroutine(EnableTouchControls());
}

engine::Coroutine pause_game::EnableTouchControls() {
    co_await engine::WaitForSeconds(kTouchControlsDelay);
    engine::Time::SetTimeScale(1);
    engine::Show(action_Camera, true);
    SetTouchEnabled(true);
}

void pause_game::SetTouchEnabled(bool enabled) {
    touch->SetEnabled(enabled);
}

void pause_game::Update() {
    // Rewritten from the stored balance every frame, so a change made anywhere shows without a
    // notification.
    if (engine::Text* text = coins_text->GetComponent<engine::Text>())
        text->SetText(std::to_string(engine::Prefs::GetInt(keys::coins)));

    const bool pressed = engine::Input::GetButtonDown(controls::kPause) ||
                         engine::Input::GetKeyDown(engine::KeyCode::Escape);
    // The key is tested first, so the object search in PauseKeyAllowed runs only on frames with a
    // press. The same check guards resuming by key, while direct calls to pause() and
    // resume_game() bypass it.
    if (!pressed || !PauseKeyAllowed()) return;
    if (!PauseFlag)
        pause();
    else
        resume_game();
}

// Tests run from cheap to costly and the first refusal ends them. A missing controller object or
// GameStat counts as a refusal, but both result panels and the briefing instance must exist.
bool pause_game::PauseKeyAllowed() const {
    if (engine::Prefs::GetInt(keys::user) != 1) return false;
    if (FailPanel->activeSelf() || CompletePanel->activeSelf()) return false;
    engine::GameObject* controller = engine::GameObject::Find(names::kTavrinScript);
    const GameStat* stat = controller ? controller->GetComponent<GameStat>() : nullptr;
    if (!stat || !stat->CheckPauseFlag) return false;
    if (!Gun::Active) return false;
    return !mission_briefing_script::instance->briefing_bool;
}

void pause_game::pause() {
    ads::RequestNativeInterstitial();
    ads::RequestPatchAd();
    engine::Show(top_bar, true);
    // The flags are set ahead of the try block, so the next key press resumes even when a later
    // step throws.
    PauseFlag = true;
    pause_bool = true;
    // What is missing here leaves the rest of this step undone; the pause itself stands.
    try {
        engine::Show(action_Camera, false);
        // at() checks the stored rifle number, so one outside the list throws into the handler
        // below instead of reading past the vector. Ending the zoom lets the rifle take its scope
        // overlay down.
        gun.at(engine::Prefs::GetInt(keys::gun))->Zooming = false;
        engine::Show(pause_canvas, true);
        SetTouchEnabled(false);
        if (engine::TargetIndicatorOverlay* overlay = FindOverlay()) overlay->StopTracking();
        if (SoundFullOn()) engine::AudioListener::volume = 0;
    } catch (const std::exception& e) {
        engine::LogDebug("pausing: {}", e.what());
    }
}

void pause_game::resume_game() {
    ads::RequestNativeInterstitial();
    ads::ClosePatchAd();
    PauseFlag = false;
    if (SoundFullOn()) engine::AudioListener::volume = 1;
    engine::Show(top_bar, false);
    engine::Show(action_Camera, true);
    SetTouchEnabled(true);
    engine::Show(pause_canvas, false);
    engine::Time::SetTimeScale(1);
    if (engine::TargetIndicatorOverlay* overlay = FindOverlay()) overlay->StartTracking();
    ads::HideBanner();
}

// The counters are hidden only while the loading canvas is up and return with its removal; the
// out-of-ammo text is switched off and stays off.
engine::Coroutine pause_game::ShowLoading() {
    engine::Show(bullets_text, false);
    engine::Show(coins_text, false);
    out_of_ammo->SetEnabled(false);
    engine::Show(loading_canvas, true);
    co_await engine::WaitForSeconds(kLoadingSeconds);
    engine::Show(loading_canvas, false);
    engine::Show(bullets_text, true);
    engine::Show(coins_text, true);
}

void pause_game::restart_level() {
    ads::ClosePatchAd();
    ads::RequestNativeInterstitial();
    engine::Time::SetTimeScale(1);

    engine::Prefs::SetInt(keys::try_counter, engine::Prefs::GetInt(keys::try_counter) + 1);
    // The retry starts again from the stored ammo, whatever the failed attempt had left in
    // ammo_pack.
    engine::Prefs::SetInt(keys::ammo_pack, engine::Prefs::GetInt(keys::ammo));
    out_of_ammo->SetEnabled(false);
    StartCoroutine(ShowLoading());
    if (SoundFullOn()) engine::AudioListener::volume = 0;

    const int levelNum = engine::Prefs::GetInt(keys::level_num);
    // Restarting from a completed last mission loads no scene here: the promo call takes its
    // place. Every other case loads the levels scene.
    if (ShownInHierarchy(CompletePanel)) {
        if (levelNum == kLastMission) {
            mission_briefing_script::instance->promo_init_fun_show_last_level_restart();
        } else {
            ads::DestroyBanner();
            engine::SceneManager::LoadScene(names::kMyLevelsScene);
        }
    } else {
        ads::CompleteAd();
        ads::DestroyBanner();
        engine::SceneManager::LoadScene(names::kMyLevelsScene);
    }

    // A new player retrying the tutorial is coached through its first step again.
    if (engine::Prefs::GetInt(keys::user) == 0 && engine::Prefs::GetInt(keys::Tutorial_lvl1) == 1 &&
        levelNum == 0)
        engine::Prefs::SetInt(keys::Tutorial_lvl1, 0);
}

void pause_game::load_home() {
    ads::RequestNativeInterstitial();
    ads::ClosePatchAd();
    engine::Time::SetTimeScale(1);
    if (ShownInHierarchy(CompletePanel)) {
        if (engine::Prefs::GetInt(keys::level_num) == kLastMission) {
            mission_briefing_script::instance->promo_init_fun_show_last_level_home();
            // Leaves before the loading screen starts, so the promo is not covered by a scene
            // change.
            return;
        }
        ads::CompleteAd();
    } else {
        ads::DestroyBanner();
    }
    LoadBehindLoadingScreen(names::kMenuSceneIndex);
}

// Loads the same scene index as load_home, without the ad calls or the last-mission branch.
// DummyStats is class-wide, so the 1 outlives the scene change.
void pause_game::load_levels() {
    engine::Time::SetTimeScale(1);
    LoadBehindLoadingScreen(names::kMenuSceneIndex);
    GameStat::DummyStats = 1;
}

// Does not advance the level number; it goes to the menu through load_home, so a completed last
// mission gets the promo here too.
void pause_game::next() {
    engine::Time::SetTimeScale(1);
    StartCoroutine(ShowLoading());
    load_home();
}

// Counts outside 1 to 5 are ignored. Three stars light entries 0 to 2 and give the feedback text
// with yes and no; four light 0 to 3 and give the rating text with later and rate.
void pause_game::rate_us_count(int count) {
    if (count < 1 || count > 5) return;
    if (engine::Animator* animator = rateus_panel->GetComponent<engine::Animator>())
        animator->SetEnabled(false);
    // All stars go dark first, so choosing two after five leaves two lit. The loop below also
    // stops at the list's end.
    for (const auto& star : white_stars) engine::Show(star, false);
    for (int i = 0; i < count && i < static_cast<int>(white_stars.size()); ++i)
        engine::Show(white_stars[i], true);
    const bool rating = count >= kLitStarsForRating;
    rate_us_txt->SetText(rating ? kRatingText : kFeedbackText);
    engine::Show(later_btn, rating);
    engine::Show(rate_us_btn, rating);
    engine::Show(yes_btn, !rating);
    engine::Show(no_btn, !rating);
    engine::Show(good_rating_text, rating);
    engine::Show(bad_rating_text, !rating);
}

void pause_game::close_rate_us_panel() {
    engine::Show(rateus_panel, false);
}

void pause_game::Rate() {
    engine::Show(rateus_panel, false);
}

}  // namespace game
