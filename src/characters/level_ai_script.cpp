/*
 * Schedules a mission's reaction and its warning banner, and supplies the shared steps that
 * reactions use: failing the mission, opening fire, hiding the fire button and setting the banner
 * text. Start picks the reaction by building a method name from the stored level index, and
 * delayed steps are likewise chained by name through Invoke. Failures go through the GameStat
 * found in the scene, while Gun's static state can call one off. The reaction is due before the
 * banner, so its text is in place when the banner appears.
 */
#include "characters/level_ai_script.h"

#include "characters/armed_men.h"
#include "characters/level_parts.h"
#include "characters/warning_banner.h"
#include "core/scene_names.h"
#include "core/stored_keys.h"
#include "core/tags.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/statics.h"
#include "mission/game_stat.h"
#include "mission/mission_record.h"
#include "shooting/rifle/gun.h"

namespace game {

ENGINE_REGISTER_COMPONENT(LevelAIScript)
engine::Ref<LevelAIScript> LevelAIScript::instance;
bool LevelAIScript::FireButtonOnFlag = false;
ENGINE_STATIC_FIELD(LevelAIScript, instance);
ENGINE_STATIC_FIELD(LevelAIScript, FireButtonOnFlag);

namespace {

// Must stay below kWarnDelay, so that the reaction sets its banner text before Warn shows the
// banner.
constexpr float kReactionDelay = 0.01f;
constexpr float kWarnDelay = 0.5f;
constexpr float kMuzzleLoopStart = 1;
constexpr float kMuzzleLoopFlash = 0.15f;
constexpr float kMuzzleLoopPause = 1;
constexpr float kSingleFlash = 0.25f;
constexpr int kFirstMissionsWithoutDelayedReaction = 3;  // the rifle calls theirs on every miss

// Looked up afresh on each call. A missing object and a missing GameStat both give null and the
// same warning, so callers need only a null test.
GameStat* Outcome() {
    engine::GameObject* controller = engine::GameObject::Find(names::kTavrinScript);
    GameStat* outcome = controller ? controller->GetComponent<GameStat>() : nullptr;
    if (!outcome)
        engine::log::Warn(
            fmt::format("level reaction: no outcome controller on \"{}\"", names::kTavrinScript));
    return outcome;
}

}  // namespace

// The stored index is 0-based and the method names are 1-based: index 4 gives "Level5".
std::string LevelAIScript::ReactionName(int levelNum) {
    return "Level" + std::to_string(levelNum + 1);
}

void LevelAIScript::Start() {
    instance = this;
    Player = engine::GameObject::FindWithTag(tags::kPlayerCube);
    const int levelNum = engine::Prefs::GetInt(keys::level_num);
    // Index 2 gives 3 > 3, so nothing is scheduled; index 3 gives 4 > 3, and "Level4" is invoked.
    if (levelNum + 1 > kFirstMissionsWithoutDelayedReaction)
        Invoke(ReactionName(levelNum), kReactionDelay);
    Invoke("Warn", kWarnDelay);
    FireButtonOnFlag = false;
}

void LevelAIScript::Warn() {
    const MissionRecord* record = MissionRecord::Current();
    // Only a record that turns the banner off suppresses it; with no record at all the banner is
    // shown.
    if (record && !record->missBanner) return;
    if (!WarningImage) {
        engine::log::Warn("level reaction: no warning banner is set");
        return;
    }
    WarningImage->SetActive(true);
    // Runs about half a second after the reaction set its own text, so for a stored user value of
    // 0 this text is set last.
    if (engine::Prefs::GetInt(keys::user) == 0)
        level_ai::SetBannerText(WarningImage.Get(), level_ai::banner_texts::kTryAgain, true);
}

void LevelAIScript::Fail() {
    // The marker comes first and does not depend on the outcome controller being found.
    level_ai::ShowFailMarker(WarningImage.Get());
    if (GameStat* outcome = Outcome()) outcome->FailFun3();
}

void LevelAIScript::Fail2() {
    // Tested when the delayed call runs, not when it was scheduled, so a hit in between still
    // cancels the failure.
    if (Gun::dummyVar != 0) return;
    if (GameStat* outcome = Outcome()) outcome->FailFun2();
}

// Each half schedules the other, so the flashes repeat every 0.15 + 1 = 1.15 s: on at 1 s after
// OpenFire, off at 1.15 s, on again at 2.15 s.
void LevelAIScript::OnMuzzle1() {
    level_ai::armed_men::SetLoopFlashes(true);
    Invoke("OffMuzzle1", kMuzzleLoopFlash);
}

void LevelAIScript::OffMuzzle1() {
    level_ai::armed_men::SetLoopFlashes(false);
    Invoke("OnMuzzle1", kMuzzleLoopPause);
}

void LevelAIScript::OnMuzzle() {
    level_ai::armed_men::SetSingleFlash(true);
    Invoke("OffMuzzle", kSingleFlash);
}

void LevelAIScript::OffMuzzle() {
    level_ai::armed_men::SetSingleFlash(false);
}

void LevelAIScript::OpenFire(const std::vector<int>& rifles) {
    const std::vector<engine::GameObject*> men = level_ai::armed_men::TurnAndShoot(Player.Get());
    if (rifles.empty()) {
        // Rifles are numbered from 1: three men raise rifles 1, 2 and 3. A non-empty list such as
        // {2} raises only rifle 2, though TurnAndShoot has been called for the men either way.
        for (size_t k = 1; k <= men.size(); ++k)
            level_ai::armed_men::RaiseRifle(static_cast<int>(k));
    } else {
        for (int k : rifles) level_ai::armed_men::RaiseRifle(k);
    }
    Invoke("OnMuzzle1", kMuzzleLoopStart);
}

void LevelAIScript::HideFireButton() {
    if (FireButton)
        FireButton->SetActive(false);
    else
        engine::log::Warn("level reaction: no fire button is set");
}

void LevelAIScript::Banner(const char* text) {
    level_ai::SetBannerText(WarningImage.Get(), text);
}

}  // namespace game
