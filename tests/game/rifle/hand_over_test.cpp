// The world freeze of a decisive hit, mission 12's crowd and the armed pair that shoots back.
#include "rifle_world.h"

#include "engine/anim/animator.h"
#include "engine/render/camera.h"

namespace rifle_test {
namespace {

using engine::ColliderKind;
using game::Gun;

using HandOver = RifleWorld;

// Picks by creation order: in `characters` index 0 is "Real Target" and 1 is "Walker", in `paths`
// they are "Path 0" and "Path 1".
engine::GameObject* ChildOf(engine::GameObject* parent, int i) {
    return parent->transform()->GetChild(i)->gameObject();
}

// The capsule collider makes this a body shot, whose hand-over needs one more frame; the box
// collider used in the mission table stands for a head shot, which acts inside `Shoot` itself.
TEST_F(HandOver, ATargetHitFreezesTheWorldAndStartsTheBullet) {
    // "Run" is switched on before the shot, so reading it as false afterwards shows that the
    // freeze cleared it and not that it was unset from the start.
    Build(3);
    for (int i = 0; i < 2; ++i)
        ChildOf(characters, i)->GetComponent<engine::Animator>()->SetBool("Run", true);
    // This is a second object named "Real Target". The one under `characters` stands at x = 50,
    // off the line of fire, so the bullet meets this one.
    Place("Real Target", "floor", ColliderKind::Capsule, 20, 100);
    gun->Shoot();
    EXPECT_EQ(Count("BulletCam(Clone)"), 0);  // the body shot hands over on the next pass
    Frames(1);
    EXPECT_EQ(Count("BulletCam(Clone)"), 1);
    EXPECT_FALSE(view->GetComponent<engine::Camera>()->enabled());
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(AnimatorEnabled(ChildOf(characters, i)));
        EXPECT_FALSE(AnimatorBool(ChildOf(characters, i), "Run"));
        EXPECT_FALSE(ChildOf(paths, i)->activeSelf());
    }
    EXPECT_FALSE(targetText->GetComponent<engine::Text>()->enabled());
    EXPECT_FALSE(targetPicture->activeSelf());
    EXPECT_FALSE(scope->activeSelf());
}

// `pathsHidden` tells whether the freeze of that mission switches off the children of "Paths Run";
// the animators stop in either case.
struct FreezeCase {
    int levelNum;
    bool pathsHidden;
};

class MissionFreeze : public RifleWorld, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(MissionFreeze, EachMissionFreezesWhatItsReactionNeedsStill) {
    const FreezeCase& c = GetParam();
    Build(c.levelNum);
    Place("Real Target", "floor", ColliderKind::Box, 20, 100);
    gun->Shoot();  // a head shot freezes at once
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(ChildOf(paths, i)->activeSelf(), !c.pathsHidden);
        EXPECT_FALSE(AnimatorEnabled(ChildOf(characters, i)));  // every mission stops the animation
    }
    // Expects exactly 1 for each row although the counter is static, so every row has to start
    // from a zeroed count.
    EXPECT_EQ(Gun::HeadshotCounter, 1);
}

// Covers both outcomes: missions 0, 6 and 9 hide the running paths, while 4, 27 and 35 leave them
// active.
INSTANTIATE_TEST_SUITE_P(Table, MissionFreeze,
                         ::testing::Values(FreezeCase{0, true}, FreezeCase{4, false},
                                           FreezeCase{6, true}, FreezeCase{9, true},
                                           FreezeCase{27, false}, FreezeCase{35, false}));

// Here the children of "Target Running Path" are switched off, and the level's own "Paths Run"
// children stay active.
TEST_F(HandOver, MissionOneHidesTheTargetsEscapePaths) {
    Build(1);
    engine::GameObject* escape = engine::GameObject::Create("Target Running Path");
    engine::GameObject* route = engine::GameObject::Create("Route");
    route->transform()->SetParent(escape->transform());
    Place("Real Target", "floor", ColliderKind::Box, 20, 100);
    gun->Shoot();
    EXPECT_FALSE(route->activeSelf());
    EXPECT_TRUE(ChildOf(paths, 0)->activeSelf());
}

// Two objects are called "Beared": the one in the crowd and the one placed in the line of fire.
// The reaction skips the victim by name, so the crowd's "Beared" is expected to stay still while
// the other three run.
TEST_F(HandOver, AnInnocentHitOnMissionTwelveSetsTheCrowdRunning) {
    Build(12);
    std::vector<engine::GameObject*> crowd;
    for (const char* name : {"Civilian_Mother", "Blue Shirt2", "Beared", "Female With Coat"}) {
        engine::GameObject* person = engine::GameObject::Create(name);
        person->transform()->SetPosition({40, 0, 0});
        auto* animator = person->AddComponent<engine::Animator>();
        animator->controller = engine::Asset<engine::AnimatorController>("person");
        // Animators start disabled, so an enabled one at the end is the work of the reaction.
        animator->SetEnabled(false);
        crowd.push_back(person);
    }
    // The paths are switched off by hand to make their return visible. They are still off 0.45 s
    // after the shot and on at 0.55 s, which brackets the delay.
    for (int i = 0; i < 2; ++i) ChildOf(paths, i)->SetActive(false);
    Place("Beared", "floor1", ColliderKind::Capsule, 20, 100);
    gun->Shoot();
    EXPECT_EQ(Gun::InnocentName, "Beared");
    Seconds(0.45f);
    EXPECT_FALSE(ChildOf(paths, 0)->activeSelf());
    Seconds(0.1f);
    EXPECT_TRUE(ChildOf(paths, 0)->activeSelf());
    EXPECT_TRUE(ChildOf(paths, 1)->activeSelf());
    for (engine::GameObject* person : crowd) {
        const bool shot = person->name() == "Beared";
        EXPECT_EQ(AnimatorEnabled(person), !shot) << person->name();
        EXPECT_EQ(AnimatorBool(person, "Run"), !shot) << person->name();
    }
}

// `SetUp` fires the first shot itself, so each test starts with the pair already provoked. The
// names and tags of the objects matter, since nothing here hands them to the rifle directly.
class ShootBack : public RifleWorld {
  protected:
    void SetUp() override {
        Build(8);
        // Two enemies are counted, so the mission still has an enemy left after a hit on one of
        // them.
        counter->TotalEnemies = 2;
        black = engine::GameObject::Create("Black Criminal");
        black->transform()->SetPosition({30, 0, 30});
        black->AddComponent<engine::Animator>()->controller =
            engine::Asset<engine::AnimatorController>("person");
        weapon = engine::GameObject::Create("Enemy Gun3");
        flash = engine::GameObject::Create("Flash");
        flash->transform()->SetParent(weapon->transform());
        flash->SetActive(false);
        grip = engine::GameObject::Create("Gun Pos3");
        // The grip lies away from the origin, where the weapon starts, so a distance of zero
        // between them later proves that the weapon was moved.
        grip->transform()->SetPosition({29, 1.5f, 29});
        engine::GameObject::Create("Cube")->SetTag("PlayerCube");
        // With 200 hp a body shot leaves 100, which keeps him alive and sets off the reaction; the
        // first check of the next test relies on this number.
        fat = Place("Fat Criminal", "Criminal", ColliderKind::Capsule, 20, 200);
        gun->Shoot();
    }
    engine::GameObject *black = nullptr, *weapon = nullptr, *flash = nullptr, *grip = nullptr,
                       *fat = nullptr;
};

TEST_F(ShootBack, ATougherOfThePairHitOnceMakesTheOtherShootBack) {
    EXPECT_EQ(fat->GetComponent<game::DamageManager>()->hp, 100);
    EXPECT_TRUE(AnimatorBool(fat, "Drunk"));
    EXPECT_TRUE(AnimatorBool(black, "Shoot"));
    EXPECT_TRUE(flash->activeSelf());
    EXPECT_NEAR(
        engine::Vec3::Distance(weapon->transform()->position(), grip->transform()->position()), 0,
        1e-4f);
    // The two waits bracket the deadline: no failure 14.9 s after the shot, failure by 15.1 s.
    Seconds(14.9f);
    EXPECT_FALSE(outcome->flag_fail);
    Seconds(0.2f);
    EXPECT_TRUE(outcome->flag_fail);  // the player was killed
}

// Both are destroyed straight after the shot, while the countdown is running. Waiting 15.5 s goes
// past the point where the previous test fails, so a clear flag means the countdown had no one
// left to act for.
TEST_F(ShootBack, NoFailureOnceBothAreGone) {
    engine::Destroy(fat);
    engine::Destroy(black);
    Seconds(15.5f);
    EXPECT_FALSE(outcome->flag_fail);
}

}  // namespace
}  // namespace rifle_test
