/*
 * Shows the result screen for an outcome that other code reports through a stored string. Update
 * polls that string, and the first complete or failed value is handled once: the handler resets
 * it, updates the stored counters, pays coins on a win and starts a coroutine. After one second
 * the coroutine disables the rifle, nearly stops time and opens the matching canvas. The temp flag
 * allows one outcome per scene, and gun_scope is static, so its value outlives the scene.
 */
#include "mission/level_failed_complete.h"

#include "core/coin_balance.h"

#include "core/scene_names.h"
#include "core/stored_keys.h"
#include "core/tags.h"
#include "engine/platform/prefs.h"
#include "engine/runtime/statics.h"
#include "engine/runtime/time.h"
#include "mission/level_loading.h"
#include "mission/shooting_link.h"

#include <string>

namespace game {

ENGINE_REGISTER_COMPONENT(level_failed_complete)
bool level_failed_complete::gun_scope = true;
ENGINE_STATIC_FIELD(level_failed_complete, gun_scope);

namespace {

constexpr const char* kWrongPersonText = "You Killed Wrong Person";
constexpr float kResultDelay = 1;
constexpr float kCompleteTimeScale = 0.000001f;
constexpr float kFailedTimeScale = 0.00001f;
constexpr int kTryCounterLimit = 4;
constexpr int kLastProgressMission = 21;

int GetInt(const char* key) {
    return engine::Prefs::GetInt(key);
}

// The equipped rifle stops taking shots under the result screen.
void DisableRifle() {
    engine::GameObject* rifle = engine::GameObject::FindWithTag(tags::kGunUsed);
    if (const ShootingLink* shooting = ShootingLink::Get(); shooting && rifle)
        shooting->DisableRifle(*rifle);
}

}  // namespace

void level_failed_complete::Start() {
    // The string is stored between scenes, so an outcome left over from an earlier one must be
    // cleared before Update first reads it.
    engine::Prefs::SetString(keys::level_failed_complete, keys::outcome_flag::kNull);
    failed_canvas->SetActive(false);
    complete_canvas->SetActive(false);
    top_bar->SetActive(false);
    touch = touch_canvas->GetComponent<engine::Canvas>();
    level_comp = false;
    temp = false;
}

void level_failed_complete::Update() {
    // Placed before the temp check, so the coin display keeps following the balance after the
    // outcome.
    bar_text->SetText(std::to_string(GetInt(keys::coins)));
    if (temp) return;
    const std::string outcome = engine::Prefs::GetString(keys::level_failed_complete);
    if (outcome == keys::outcome_flag::kComplete)
        HandleComplete();
    else if (outcome == keys::outcome_flag::kFailed)
        HandleFailed();
}

void level_failed_complete::HandleComplete() {
    temp = true;
    engine::Prefs::SetString(keys::level_failed_complete, keys::outcome_flag::kNull);
    gun_scope = false;
    level_comp = true;

    const int tries = GetInt(keys::try_counter);
    // Starting from 0, five wins raise the counter to 5; the sixth finds 5, resets it and turns
    // the touch canvas off at once instead of after the delay.
    if (tries > kTryCounterLimit) {
        touch->SetEnabled(false);
        engine::Prefs::SetInt(keys::try_counter, 0);
    } else {
        engine::Prefs::SetInt(keys::try_counter, tries + 1);
    }

    // The head receiver marks a head hit; this path pays for it and clears it.
    ShootingLink* shooting = ShootingLink::Get();
    const bool headShot = shooting && shooting->TakeHeadShot();
    const int headshotReward = headShot ? kHeadShotBonus : 0;
    engine::Prefs::SetInt(keys::headshot, headshotReward);
    engine::Prefs::SetInt(keys::bodyshot, kBodyShotReward);
    const int sum = GetInt(keys::headshot) + GetInt(keys::bodyshot);
    engine::Prefs::SetInt(keys::Total, sum);
    // Paid here, before the delay, so the coins do not depend on the result screen opening.
    coin_balance::Add(GetInt(keys::Total));
    StartCoroutine(ShowComplete());

    slide->SetValue(0);
    headshot->SetText(std::to_string(headshotReward));
    bodyshot->SetText(std::to_string(kBodyShotReward));
    total->SetText(std::to_string(sum));
}

engine::Coroutine level_failed_complete::ShowComplete() {
    if (engine::GameObject* gunView = engine::GameObject::Find(names::kGunView))
        gunView->SetActive(false);
    const int levelNum = GetInt(keys::level_num);
    if (levelNum >= GetInt(keys::level_complete)) {
        // The limit applies to the old value: at 21, winning mission 21 still stores 22, and after
        // that this key stays put. level_complete1 has no such limit.
        if (GetInt(keys::level_complete) <= kLastProgressMission)
            engine::Prefs::SetInt(keys::level_complete, levelNum + 1);
        if (levelNum >= GetInt(keys::level_complete1))
            engine::Prefs::SetInt(keys::level_complete1, levelNum + 1);
    }
    // The wait comes before the time scale drops, so it runs at normal speed.
    co_await engine::WaitForSeconds(kResultDelay);
    DisableRifle();
    engine::Time::SetTimeScale(kCompleteTimeScale);
    touch->SetEnabled(false);
    top_bar->SetActive(GetInt(keys::user) == 1);
    complete_canvas->SetActive(true);
}

void level_failed_complete::HandleFailed() {
    temp = true;
    engine::Prefs::SetString(keys::level_failed_complete, keys::outcome_flag::kNull);
    gun_scope = false;
    engine::Prefs::SetInt(keys::failed_counter, GetInt(keys::failed_counter) + 1);
    engine::Prefs::SetInt(keys::MissionNumberKey(GetInt(keys::level_num)), 0);
    StartCoroutine(ShowFailed());

    // When level_loading::failed is set, the text already on the label stays.
    if (!level_loading::failed) failed_text->SetText(kWrongPersonText);
    slide->SetValue(0);
}

engine::Coroutine level_failed_complete::ShowFailed() {
    // Same order as in ShowComplete: wait first, then slow time and open the canvas.
    co_await engine::WaitForSeconds(kResultDelay);
    DisableRifle();
    engine::Time::SetTimeScale(kFailedTimeScale);
    action_Camera->SetActive(false);
    touch->SetEnabled(false);
    top_bar->SetActive(GetInt(keys::user) == 1);
    failed_canvas->SetActive(true);
}

}  // namespace game
