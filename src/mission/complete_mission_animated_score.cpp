/*
 * Works out the mission's rewards, pays them and reveals them row by row. Start does the sums, the
 * payment and the text filling in one go, then hands over to the RevealRows coroutine, which only
 * switches objects on. The coins are therefore stored before the first row shows, and cutting the
 * reveal short does not lose them.
 */
#include "mission/complete_mission_animated_score.h"

#include "core/coin_balance.h"

#include "core/stored_keys.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "engine/runtime/statics.h"
#include "mission/shooting_link.h"

#include <string>

namespace game {

ENGINE_REGISTER_COMPONENT(CompleteMissionAnimatedScore)
engine::Ref<CompleteMissionAnimatedScore> CompleteMissionAnimatedScore::instance;
ENGINE_STATIC_FIELD(CompleteMissionAnimatedScore, instance);

namespace {

constexpr float kFirstRowDelay = 0.75f;
constexpr float kRowDelay = 0.5f;
constexpr float kButtonsDelay = 0.25f;

// The reward texts are shown through their parent rows, so a text without a parent is a scene
// fault and throws.
void ShowParentOf(const engine::Ref<engine::Text>& text) {
    engine::Transform* parent = text->transform()->parent();
    if (!parent)
        throw engine::MissingReference(text->gameObject()->Describe() +
                                       " has no parent row to reveal");
    parent->gameObject()->SetActive(true);
}

void SetTextOn(const engine::Ref<engine::GameObject>& go, const std::string& text) {
    engine::Text* t = go->GetComponent<engine::Text>();
    if (!t) throw engine::MissingReference(go->Describe() + " has no text");
    t->SetText(text);
}

}  // namespace

void CompleteMissionAnimatedScore::Awake() {
    // The last one to wake takes over the shared instance.
    instance = this;
}

void CompleteMissionAnimatedScore::Start() {
    // A counter assigned in the scene wins over the shared one.
    if (!CounterScr) CounterScr = EnemyCounter::instance;

    const int levelNum = engine::Prefs::GetInt(keys::level_num);
    if (levelNum >= 0 && levelNum < static_cast<int>(LevelRewards.size())) {
        Reward1 = LevelRewards[static_cast<size_t>(levelNum)];
    } else {
        // A short reward table is a scene fault; the mission still pays its other rewards.
        engine::LogError(
            "{}: LevelRewards has {} entries, none for mission {}; its reward counts as 0",
            gameObject()->Describe(), LevelRewards.size(), levelNum);
        Reward1 = 0;
    }
    Reward2 = CounterScr->a * kPerTarget;
    const ShootingLink* shooting = ShootingLink::Get();
    // Without a shooting link the headshot reward is 0 and the rest is still paid.
    Reward3 = (shooting ? shooting->HeadshotCounter() : 0) * kPerHeadShot;
    TotalReward = Reward1 + Reward2 + Reward3;
    coin_balance::Add(TotalReward);
    // Only displayed here; the payment above is the single total.
    doubled_reward_counter = 2 * TotalReward;

    MissionRewardText->SetText(std::to_string(Reward1));
    EnemiesKilledReward->SetText(std::to_string(Reward2));
    HeadshotText->SetText(std::to_string(Reward3));
    TotalText->SetText(std::to_string(TotalReward));
    SetTextOn(double_reward_text1, std::to_string(doubled_reward_counter));
    SetTextOn(double_reward_text2, std::to_string(doubled_reward_counter));

    // Started last, so each row already holds its text when it appears.
    StartCoroutine(RevealRows());
}

engine::Coroutine CompleteMissionAnimatedScore::RevealRows() {
    ShowParentOf(MissionRewardText);
    co_await engine::WaitForSeconds(kFirstRowDelay);
    ShowParentOf(EnemiesKilledReward);
    co_await engine::WaitForSeconds(kRowDelay);
    ShowParentOf(HeadshotText);
    co_await engine::WaitForSeconds(kRowDelay);
    ShowParentOf(TotalText);
    co_await engine::WaitForSeconds(kRowDelay);
    double_you_coin_btn->SetActive(true);
    co_await engine::WaitForSeconds(kButtonsDelay);
    Glow->SetActive(true);
    for (const engine::Ref<engine::Button>& button : {NextButton, RestartButton}) {
        button->gameObject()->SetActive(true);
        button->SetInteractable(true);
    }
}

}  // namespace game
