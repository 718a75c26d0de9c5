/*
 * Holds what a finished mission pays and shows it as three rows and a total. The inputs are a
 * reward table indexed by the stored mission number and a linked target counter; the results stay
 * in public integers, and a private coroutine handles the reveal. The static instance gives
 * GameStat access to TotalReward, which it reads for the doubled-reward panel and again for the
 * second payment, so the total must be final before either happens.
 */
#pragma once
// The complete panel's reward: the mission reward, 100 per target and 200 per head shot, paid
// into "coins" when the panel first shows, then revealed row by row.
#include "engine/runtime/component.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "mission/enemy_counter.h"

#include <vector>

namespace game {

class CompleteMissionAnimatedScore : public engine::Behaviour {
    ENGINE_COMPONENT(CompleteMissionAnimatedScore, engine::Behaviour)
  public:
    static engine::Ref<CompleteMissionAnimatedScore> instance;

    std::vector<int> LevelRewards;  // the mission reward, by "level_num"
    int Reward1 = 0;                // mission reward
    int Reward2 = 0;                // targets x 100
    int Reward3 = 0;                // head shots x 200
    // GameStat shows this amount and its double, then pays it once more: a total of 1500 appears
    // as 1500 and 3000, and the extra payment is 1500.
    int TotalReward = 0;
    int doubled_reward_counter = 0;

    engine::Ref<engine::Text> MissionRewardText;
    engine::Ref<engine::Text> EnemiesKilledReward;
    engine::Ref<engine::Text> HeadshotText;
    engine::Ref<engine::Text> TotalText;
    engine::Ref<engine::GameObject> double_reward_text1;  // carry a text each
    engine::Ref<engine::GameObject> double_reward_text2;
    engine::Ref<engine::GameObject> double_you_coin_btn;
    engine::Ref<engine::GameObject> Glow;
    engine::Ref<engine::Button> NextButton;
    engine::Ref<engine::Button> RestartButton;
    // Its `a` still holds the initial target count at completion, when TotalEnemies has already
    // fallen to zero or below.
    engine::Ref<EnemyCounter> CounterScr;

    // Five targets and two head shots give 5 x 100 + 2 x 200 = 900 on top of the mission reward.
    static constexpr int kPerTarget = 100;
    static constexpr int kPerHeadShot = 200;

    void Awake() override;
    void Start() override;

    // The strings repeat the member names by hand, so renaming a member means checking its string
    // here too.
    static void Reflect(engine::TypeBuilder<CompleteMissionAnimatedScore>& t) {
        t.Field("LevelRewards", &CompleteMissionAnimatedScore::LevelRewards)
            .Field("Reward1", &CompleteMissionAnimatedScore::Reward1)
            .Field("Reward2", &CompleteMissionAnimatedScore::Reward2)
            .Field("Reward3", &CompleteMissionAnimatedScore::Reward3)
            .Field("TotalReward", &CompleteMissionAnimatedScore::TotalReward)
            .Field("doubled_reward_counter", &CompleteMissionAnimatedScore::doubled_reward_counter)
            .Field("MissionRewardText", &CompleteMissionAnimatedScore::MissionRewardText)
            .Field("EnemiesKilledReward", &CompleteMissionAnimatedScore::EnemiesKilledReward)
            .Field("HeadshotText", &CompleteMissionAnimatedScore::HeadshotText)
            .Field("TotalText", &CompleteMissionAnimatedScore::TotalText)
            .Field("double_reward_text1", &CompleteMissionAnimatedScore::double_reward_text1)
            .Field("double_reward_text2", &CompleteMissionAnimatedScore::double_reward_text2)
            .Field("double_you_coin_btn", &CompleteMissionAnimatedScore::double_you_coin_btn)
            .Field("Glow", &CompleteMissionAnimatedScore::Glow)
            .Field("NextButton", &CompleteMissionAnimatedScore::NextButton)
            .Field("RestartButton", &CompleteMissionAnimatedScore::RestartButton)
            .Field("CounterScr", &CompleteMissionAnimatedScore::CounterScr)
            .Routine("RevealRows", &CompleteMissionAnimatedScore::RevealRows);
    }

  private:
    engine::Coroutine RevealRows();
};

}  // namespace game
