// The level reaction script's once-only activation, the timing of its delayed steps, and its
// stand-downs once a decisive hit has started the bullet camera.
#include "level_ai_world.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/time.h"
#include "shooting/rifle/gun.h"

#include <algorithm>

namespace level_ai_test {
namespace {

using game::Gun;

TEST_F(LevelAIWorld, FirstEnablingRegistersTheScriptAndLaterOnesChangeNothing) {
    Build(4);
    engine::GameObject* man = ArmedMan("Gunman", 1);
    game::LevelAIScript::FireButtonOnFlag = true;
    Miss();
    Frames(1);
    EXPECT_EQ(game::LevelAIScript::instance.Get(), script);
    EXPECT_EQ(script->Player.Get(), playerCube);
    EXPECT_FALSE(game::LevelAIScript::FireButtonOnFlag);

    // A second miss, and the script switched off and on again, start nothing more.
    Seconds(0.2);
    Miss();
    script->SetEnabled(false);
    Frames(1);
    Miss();
    Seconds(6);
    EXPECT_EQ(FailuresShown(), 1);
    EXPECT_TRUE(man->GetComponent<engine::Animator>()->GetBool("Shoot"));
}

TEST_F(LevelAIWorld, SpottedOnTheRoofTheMarksmanDiesThreeSecondsAfterTheMiss) {
    Build(4);
    engine::GameObject* men[] = {ArmedMan("Gunman A", 1), ArmedMan("Gunman B", 2),
                                 ArmedMan("Gunman C", 3)};
    Miss();
    Frames(2);
    EXPECT_FALSE(fireButton->activeSelf());
    for (int n = 1; n <= 3; ++n) {
        engine::GameObject* rifle = engine::GameObject::Find("Enemy Gun" + std::to_string(n));
        engine::GameObject* marker = engine::GameObject::Find("Gun Pos" + std::to_string(n));
        EXPECT_NEAR(
            engine::Vec3::Distance(rifle->transform()->position(), marker->transform()->position()),
            0, 1e-4);
    }
    for (engine::GameObject* man : men) {
        EXPECT_TRUE(man->GetComponent<engine::Animator>()->GetBool("Shoot"));
        // He faces the player's position.
        const engine::Vector3 toPlayer = engine::Vec3::Normalized(
            playerCube->transform()->position() - man->transform()->position());
        EXPECT_GT(engine::Vec3::Dot(man->transform()->forward(), toPlayer), 0.999f);
    }
    engine::GameObject* flash =
        engine::GameObject::Find("Enemy Gun2")->transform()->GetChild(0)->gameObject();

    // The muzzle loop: on 1 s after the men open fire, 0.15 s on, 1 s off, for ever.
    Seconds(0.95);
    EXPECT_FALSE(flash->activeSelf());
    Seconds(0.1);
    EXPECT_TRUE(flash->activeSelf());
    Seconds(0.15);
    EXPECT_FALSE(flash->activeSelf());
    Seconds(1.0);
    EXPECT_TRUE(flash->activeSelf());

    // Fail after 2 s shows the fail marker; the outcome's "you died" follows 1 s later.
    Seconds(0.7);  // about 2.9 s after the miss
    EXPECT_TRUE(FailMarkerShown());
    EXPECT_FALSE(FailPanelShown());
    Seconds(0.2);
    EXPECT_TRUE(FailPanelShown());
    EXPECT_EQ(outcome->FailReason->text, "你死了");
}

TEST_F(LevelAIWorld, AfterADecisiveHitTheRoofMenStandDown) {
    Build(4);
    engine::GameObject* man = ArmedMan("Gunman", 1);
    Gun::dummyVar = 1;
    Gun::Var1 = Gun::kLastCriminalHit;
    Miss();
    Seconds(5);
    EXPECT_TRUE(fireButton->activeSelf());
    EXPECT_FALSE(man->GetComponent<engine::Animator>()->GetBool("Shoot"));
    EXPECT_FALSE(FailMarkerShown());
    EXPECT_EQ(FailuresShown(), 0);
}

TEST_F(LevelAIWorld, TheHostageIsKilledAtOnceByAMissBeforeAnyClassifiedShot) {
    Build(5);
    engine::GameObject* sound = Child(nullptr, "Sound Of Bullet");
    auto* source = sound->AddComponent<engine::AudioSource>();
    source->SetEnabled(false);
    Miss();
    Frames(2);
    EXPECT_FALSE(fireButton->activeSelf());
    EXPECT_TRUE(Param(1, "Die"));
    EXPECT_TRUE(Wounded(1));
    EXPECT_FALSE(Param(0, "Die"));

    // The hostage taker falls 1 s after the miss; the target is lost 0.1 s + 3 s after it.
    Seconds(0.9);
    EXPECT_FALSE(Param(0, "Die"));
    Seconds(0.15);
    EXPECT_TRUE(Param(0, "Die"));
    EXPECT_TRUE(Wounded(0));
    EXPECT_TRUE(source->enabled());
    Seconds(1.9);  // about 3.0 s
    EXPECT_FALSE(FailPanelShown());
    Seconds(0.2);
    EXPECT_TRUE(FailPanelShown());
    EXPECT_EQ(FailuresShown(), 1);
}

TEST_F(LevelAIWorld, AfterAnInnocentHitTheHostageLivesButTheTakerStillFalls) {
    Build(5);
    Gun::Var1 = Gun::kInnocentHit;
    Miss();
    Seconds(1.1);
    EXPECT_FALSE(Param(1, "Die"));
    EXPECT_FALSE(Wounded(1));
    EXPECT_TRUE(Param(0, "Die"));
    EXPECT_NE(BannerText(), "女士被杀了");
    Seconds(4);
    EXPECT_EQ(FailuresShown(), 0);  // the innocent's own failure is the rifle's, not declared here
}

TEST_F(LevelAIWorld, LosingTheTargetStandsDownOnceTheBulletCameraRuns) {
    Build(5);
    Miss();
    Frames(2);
    EXPECT_TRUE(Param(1, "Die"));
    Gun::dummyVar = 1;  // a decisive hit before Fail2 is due
    Seconds(5);
    EXPECT_EQ(FailuresShown(), 0);
}

struct NervousCase {
    const char* name;
    double hitAfter;  // seconds after the miss at which a shot is classified; < 0: none
    bool runsOn;
};

class NervousTarget : public LevelAIWorld, public ::testing::WithParamInterface<NervousCase> {};

TEST_P(NervousTarget, FreezesForFourSecondsThenRunsOnUnlessAShotWasClassified) {
    const NervousCase& c = GetParam();
    Build(6);
    AnimatorOf(0)->SetBool("Run", true);
    Miss();
    Frames(2);
    EXPECT_FALSE(Param(0, "Run"));
    EXPECT_TRUE(Param(0, "Nervous"));
    EXPECT_FALSE(PathActive(0));
    if (c.hitAfter >= 0) {
        Seconds(c.hitAfter);
        Gun::Var1 = Gun::kInnocentHit;
    }
    Seconds(3.9 - std::max(c.hitAfter, 0.0));
    EXPECT_FALSE(PathActive(0));
    Seconds(0.2);
    EXPECT_EQ(PathActive(0), c.runsOn);
    EXPECT_EQ(Param(0, "Run"), c.runsOn);
    EXPECT_EQ(Param(0, "Nervous"), !c.runsOn);
}

INSTANTIATE_TEST_SUITE_P(Cases, NervousTarget,
                         ::testing::Values(NervousCase{"NoShot", -1, true},
                                           NervousCase{"ShotMeanwhile", 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct MarketCase {
    const char* name;
    bool decisiveBefore;  // the bullet camera runs before the miss
    double lastHitAfter;  // seconds after the miss at which the last armed man is hit; < 0: never
    bool fails;
};

class ArmedPair : public LevelAIWorld, public ::testing::WithParamInterface<MarketCase> {};

TEST_P(ArmedPair, TheMissIsFatalFiveAndAHalfSecondsLaterUnlessTheLastOneIsHit) {
    const MarketCase& c = GetParam();
    Build(8);
    engine::GameObject* fat = ArmedMan("Fat Criminal", 2);
    ArmedMan("Black Criminal", 3);
    if (c.decisiveBefore) {
        Gun::dummyVar = 1;
        Gun::Var1 = Gun::kLastCriminalHit;
    }
    Miss();
    Frames(2);
    EXPECT_EQ(fat->GetComponent<engine::Animator>()->GetBool("Shoot"), !c.decisiveBefore);
    EXPECT_EQ(BannerText() == "你被发现了", !c.decisiveBefore);
    if (c.lastHitAfter >= 0) {
        Seconds(c.lastHitAfter);
        Gun::Var1 = Gun::kLastCriminalHit;
    }
    Seconds(4.9 - std::max(c.lastHitAfter, 0.0));
    EXPECT_TRUE(fireButton->activeSelf());
    Seconds(0.2);  // Level9_2 at 5 s
    EXPECT_EQ(fireButton->activeSelf(), !c.fails);
    EXPECT_FALSE(FailMarkerShown());
    Seconds(0.5);  // Fail at 5.5 s
    EXPECT_EQ(FailMarkerShown(), c.fails);
    Seconds(1.1);
    EXPECT_EQ(FailPanelShown(), c.fails);
}

INSTANTIATE_TEST_SUITE_P(Cases, ArmedPair,
                         ::testing::Values(MarketCase{"Missed", false, -1, true},
                                           MarketCase{"LastHitInTime", false, 3, false},
                                           MarketCase{"AfterTheKillingShot", true, -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelAIWorld, PendingStepsHoldWhileTimeStandsStill) {
    Build(6);
    Miss();
    Frames(2);
    engine::Time::SetTimeScale(0);
    Seconds(10);
    EXPECT_FALSE(PathActive(0));
    engine::Time::SetTimeScale(1);
    Seconds(4.1);
    EXPECT_TRUE(PathActive(0));
}

}  // namespace
}  // namespace level_ai_test
