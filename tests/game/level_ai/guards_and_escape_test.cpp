// Mission index 12's guards turning back along their paths, and the escape points that fail the
// mission when a fleeing character reaches one.
#include "level_ai_world.h"

#include "characters/level_fail_on_cube_touch.h"
#include "engine/anim/animator.h"
#include "engine/motion/spline_follower.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/game_object.h"
#include "shooting/rifle/gun.h"

namespace level_ai_test {
namespace {

using game::Gun;

// Four people of whom three are already running when the miss comes. The fourth one's path starts
// inactive, which shows that the reaction reaches him as well.
class Guards : public LevelAIWorld {
  protected:
    void SetUp() override {
        Build(12, 1, {.people = 4, .activePaths = {0, 1, 2}});
        for (int i = 0; i < 4; ++i) AnimatorOf(i)->SetBool("Rifle Run", true);
        cubes = Child(nullptr, "Fail Cubes");
        // Created inactive, so that finding them active after the miss proves the script switched
        // them on.
        for (int i = 0; i < 2; ++i) escapes.push_back(Child(cubes, "Fail Cube", false));
        Seconds(3);  // the guards are about 6 m (0.3) along their 20 m paths
    }
    // The paths run along z from 0 to 20, so a guard's z is the distance he has covered, and z /
    // 20 is his share of the path.
    float Z(int person) const {
        return people[static_cast<size_t>(person)]->transform()->position().z;
    }

    engine::GameObject* cubes = nullptr;
    std::vector<engine::GameObject*> escapes;
};

TEST_F(Guards, StandNervousForFiveSecondsThenRunBackToThePathStartAndStop) {
    Miss();
    Frames(2);
    const float stoppedAt = Z(0);
    EXPECT_NEAR(stoppedAt, 6, 0.2);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(PathActive(i)) << i;
        EXPECT_TRUE(Param(i, "Nervous")) << i;
        EXPECT_FALSE(Param(i, "Rifle Run")) << i;
    }
    // The script keeps each runner's place as a share of the path: 6 m of 20 is 0.3.
    EXPECT_NEAR(script->Dis1, stoppedAt / 20, 1e-3);
    EXPECT_NEAR(script->Dis2, Z(1) / 20, 1e-3);
    EXPECT_NEAR(script->Dis3, Z(2) / 20, 1e-3);
    for (engine::GameObject* escape : escapes) EXPECT_TRUE(escape->activeSelf());

    // Two frames and 4.9 s make about 4.93 s, just short of the turn at 5 s. The 0.3 s below leads
    // to about 5.23 s, past the restore at 5.1 s.
    Seconds(4.9);
    EXPECT_FLOAT_EQ(Z(0), stoppedAt);
    EXPECT_FALSE(PathActive(0));
    Seconds(0.3);  // past the turn (5 s) and the restore (0.1 s later)
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(PathActive(i)) << i;
        EXPECT_FALSE(Param(i, "Nervous")) << i;
        EXPECT_TRUE(Param(i, "Rifle Run")) << i;
    }
    // Only the three who were running have a place to turn back from, so the fourth one's follower
    // is left out.
    for (int i = 0; i < 3; ++i) {
        engine::SplineFollower* follower = Follower(i);
        EXPECT_EQ(follower->endBehaviour, engine::PathEnd::Stop);
        EXPECT_EQ(follower->direction, -1);
        EXPECT_EQ(follower->rotationOffset, engine::Vector3(0, 180, 0));
    }
    // Running back from where each stood, facing the way it runs.
    EXPECT_LT(Z(0), stoppedAt);
    // At 2 m/s the few frames since the turn cover well under 1.5 m. A guard put back at either
    // end of the path would break one of these two bounds.
    EXPECT_GT(Z(0), stoppedAt - 1.5f);
    EXPECT_LT(engine::Vec3::Dot(people[0]->transform()->forward(), {0, 0, 1}), -0.99f);
    // Four seconds are enough for 8 m and at most 6 m are left, so he must have stopped at the
    // start and not looped.
    Seconds(4);
    EXPECT_NEAR(Z(0), 0, 1e-3);
    EXPECT_TRUE(Follower(0)->AtEnd());
}

TEST_F(Guards, StayWhereTheyStoodOnceTheLastOneIsHit) {
    Miss();
    Frames(2);
    const float stoppedAt = Z(1);
    Seconds(2);
    // Two seconds into the wait, so the turn is still pending. The 4 s that follow run past the
    // moment it was due.
    Gun::Var1 = Gun::kLastCriminalHit;
    Seconds(4);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(PathActive(i)) << i;
    EXPECT_TRUE(Param(1, "Nervous"));
    EXPECT_FLOAT_EQ(Z(1), stoppedAt);
}

// var1 is set before the runner starts, so each case fixes what the last shot had hit by the time
// he reaches the volume.
struct EscapeCase {
    const char* name;
    const char* volume;  // name of the trigger on the way
    int var1;
    bool fails;
};

class EscapePoint : public LevelAIWorld, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(EscapePoint, ReachingItLosesTheTargetUnlessAnInnocentWasHit) {
    const EscapeCase& c = GetParam();
    // No path is active at first, so the runner waits at the start until the volume is in place
    // and his path is switched on below.
    Build(3, 1, {.people = 1, .activePaths = {}});
    engine::GameObject* runner = people[0];
    // Kinematic, because the path moves him and physics must not; the body and collider are there
    // for the trigger to notice him.
    runner->AddComponent<engine::Rigidbody>()->isKinematic = true;
    runner->AddComponent<engine::CapsuleCollider>();
    runner->AddComponent<game::LevelFailOnCubeTouch>();
    engine::GameObject* volume = Child(level, c.volume);
    volume->transform()->SetPosition({0, 0, 10});
    volume->AddComponent<engine::BoxCollider>()->isTrigger = true;
    Gun::Var1 = c.var1;
    paths->transform()->GetChild(0)->gameObject()->SetActive(true);
    Seconds(4.5);  // at 2 m/s the runner reaches the volume after about 4.5 s
    // About 5.5 s in, he has reached the volume but the panel must not be up yet. Three more
    // seconds leave room for the delayed failure to show.
    Seconds(1);
    EXPECT_FALSE(FailPanelShown());
    Seconds(3);
    EXPECT_EQ(FailPanelShown(), c.fails);
    EXPECT_EQ(FailuresShown(), c.fails ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EscapePoint,
    ::testing::Values(EscapeCase{"Escaped", "Fail Cube", game::Gun::kNoShot, true},
                      EscapeCase{"AfterAnArmedManWasHit", "Fail Cube", game::Gun::kCriminalHit,
                                 true},
                      EscapeCase{"AfterAnInnocentHit", "Fail Cube", game::Gun::kInnocentHit, false},
                      EscapeCase{"OtherVolume", "Stop Cube", game::Gun::kNoShot, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace level_ai_test
