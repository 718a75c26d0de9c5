// What one shot does, by the tag, collider kind, name and hit points of what the ray meets.
#include "rifle_world.h"

#include "engine/ui/canvas.h"

namespace rifle_test {
namespace {

using engine::ColliderKind;
using game::Gun;

// Fires one shot at a single placed object, or at open air, and reads back what the rifle made of
// it. Build sets up the scene for a mission number and has to come first, because the tests use
// its gun and enemy count straight after it. Place then puts a collider in the line of fire, Shoot
// decides the outcome, and stepped frames let the delayed effects appear. The outcome lands in
// static fields of Gun, on the scene controller and on the struck object, so the checks compare
// all three. Later tests follow one rifle through a second shot, a banner and the hand-over.
struct ShotCase {
    const char* label;
    const char* name;
    const char* tag;
    ColliderKind kind;
    int hp;           // -1: no hit-point holder
    int targetsLeft;  // the count on the scene controller at the shot
    int levelNum;
    // Expected after the shot and one second of frames.
    int var1;
    // Compared exactly while the holder still exists. Once it is gone, the row must merely say 0
    // or less, as the -1 of ToughHeadHit does. Rows with hp -1 skip the check.
    int hpAfter;
    int headshots;
    bool handedOver;  // rifle inactive, bullet camera running, bullet spawned
    bool failed;      // the outcome declared a failure
    int tracers;
    bool alarmed;  // the level reaction script was enabled
};

// WithParamInterface is used instead of TestWithParam because RifleWorld already brings in the
// gtest base class, and a second copy would make it ambiguous.
class ShotClassification : public RifleWorld, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(ShotClassification, ClassifiesTheFirstColliderHit) {
    const ShotCase& c = GetParam();
    Build(c.levelNum);
    // The count has to be in place before the shot, since it helps decide the result. A body hit
    // on a criminal with 100 hit points and one enemy left gives 4 and the hand-over, while 200
    // hit points with two left gives 5 and play goes on.
    counter->TotalEnemies = c.targetsLeft;
    engine::GameObject* struck = Place(c.name, c.tag, c.kind, 20, c.hp);
    gun->Shoot();
    Seconds(1);

    EXPECT_EQ(Gun::Var1, c.var1);
    if (c.hp >= 0) {
        auto* holder = struck->GetComponent<game::DamageManager>();
        if (holder)
            EXPECT_EQ(holder->hp, c.hpAfter);  // a person at 0 or below is gone by now
        else
            EXPECT_LE(c.hpAfter, 0);
    }
    EXPECT_EQ(Gun::HeadshotCounter, c.headshots);
    // These three move together: a hand-over switches the rifle off, sets dummyVar to 1 and leaves
    // exactly one bullet camera.
    EXPECT_EQ(Gun::Active, !c.handedOver);
    EXPECT_EQ(Gun::dummyVar, c.handedOver ? 1 : 0);
    EXPECT_EQ(Count("BulletCam(Clone)"), c.handedOver ? 1 : 0);
    EXPECT_EQ(outcome->flag_fail, c.failed);
    EXPECT_EQ(Count("Tracer(Clone)"), c.tracers);
    EXPECT_EQ(reaction->enabled(), c.alarmed);
    if (c.handedOver) {
        // As a child of the struck object, the marker keeps its place on it if the object moves.
        EXPECT_EQ(marker->transform()->parent(), struck->transform());
        EXPECT_NEAR(marker->transform()->position().z, 19.5f, 0.05f);  // the near surface
        EXPECT_EQ(gun->MyEnemy.Get(), struck);
        EXPECT_FALSE(touchCanvas->GetComponent<engine::Canvas>()->enabled());
    }
    // A hit on an innocent takes the controls away without any hand-over, so handedOver alone
    // would give the wrong expectation for the Innocent and Helicopter rows.
    const bool controlsHidden = c.handedOver || c.var1 == Gun::kInnocentHit;
    EXPECT_EQ(fireButton->activeSelf(), !controlsHidden);
    EXPECT_EQ(sliderObject->activeSelf(), !controlsHidden);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, ShotClassification, ::testing::Values(
    //        label            name              tag        kind                 hp  left lvl  var1 hpAfter hs hand  fail  tr alarm
    ShotCase{"TargetHead",    "Real Target",    "floor",    ColliderKind::Box,     100, 1, 3,   1, 100,    1, true,  false, 0, false},
    ShotCase{"TargetBody",    "Real Target",    "floor",    ColliderKind::Capsule, 100, 1, 3,   1, 100,    0, true,  false, 0, false},
    ShotCase{"Innocent",      "Blue Shirt",     "floor1",   ColliderKind::Capsule, 100, 1, 3,   2, 0,      0, false, true,  0, true},
    ShotCase{"Helicopter",    "Heli",           "heli",     ColliderKind::Sphere,  100, 1, 3,   2, 0,      0, false, false, 0, true},
    ShotCase{"ToughBodyHit",  "Robber",         "Criminal", ColliderKind::Capsule, 200, 2, 4,   5, 100,    0, false, false, 1, false},
    ShotCase{"ToughHeadHit",  "Robber",         "Criminal", ColliderKind::Box,     200, 2, 4,   5, -1,     1, false, false, 1, false},
    ShotCase{"LastToughBody", "Robber",         "Criminal", ColliderKind::Capsule, 200, 1, 4,   5, 100,    0, false, false, 1, false},
    ShotCase{"LastBody",      "Robber",         "Criminal", ColliderKind::Capsule, 100, 1, 4,   4, 100,    0, true,  false, 1, false},
    ShotCase{"LastHead",      "Robber",         "Criminal", ColliderKind::Box,     200, 1, 4,   4, 200,    1, true,  false, 1, false},
    ShotCase{"Bodyguard",     "Guard",          "floor2",   ColliderKind::Capsule, -1,  1, 3,   0, 0,      0, false, false, 2, false},
    ShotCase{"Scenery",       "Wall",           "Untagged", ColliderKind::Sphere,  -1,  1, 3,   0, 0,      0, false, false, 2, true},
    ShotCase{"HeadNamed",     "Head",           "Untagged", ColliderKind::Sphere,  -1,  1, 3,   0, 0,      0, false, false, 2, false},
    // Any box the ray meets reads as a target's head, whatever it is.
    ShotCase{"SceneryBox",    "Crate",          "Untagged", ColliderKind::Box,     -1,  1, 3,   1, 0,      1, true,  false, 0, true}),
    [](const ::testing::TestParamInfo<ShotCase>& info) { return std::string(info.param.label); });
// clang-format on

class FirstMissionAlarm : public RifleWorld, public ::testing::WithParamInterface<int> {};

// The miss enables the reaction script on all the missions tried, 5 included. What differs is the
// call: index 0 asks for Level1 and index 2 for Level3, while index 5 asks for nothing.
TEST_P(FirstMissionAlarm, AMissAlarmsTheTargetOnTheFirstThreeMissionsOnly) {
    const int levelNum = GetParam();
    Build(levelNum);
    // A sphere, because a box would be read as a target's head and the shot would not be a miss.
    Place("Wall", "Untagged", ColliderKind::Sphere, 30);
    gun->Shoot();
    EXPECT_TRUE(reaction->enabled());
    auto* probe = dynamic_cast<LevelReactionProbe*>(reaction);
    if (!probe) return;  // the game's own reaction script does its own work
    if (levelNum <= 2)
        EXPECT_EQ(probe->calls, std::vector<std::string>{"Level" + std::to_string(levelNum + 1)});
    else
        EXPECT_TRUE(probe->calls.empty());
}

INSTANTIATE_TEST_SUITE_P(Missions, FirstMissionAlarm, ::testing::Values(0, 1, 2, 5));

using RifleShot = RifleWorld;

TEST_F(RifleShot, AShotThatHitsNothingOnlyWorksTheChamber) {
    Build(3);
    gun->Shoot();
    EXPECT_EQ(gun->AmmoIn, 0);
    EXPECT_EQ(gun->gunState, Gun::kCooldown);
    EXPECT_EQ(Gun::Var1, 0);
    EXPECT_EQ(Count("Tracer(Clone)"), 0);
    EXPECT_FALSE(reaction->enabled());
    // Read with no frame run since the shot, so the full kick is expected here.
    EXPECT_FLOAT_EQ(FloatField(*look, "stunY"), gun->KickPower);
}

// The first body shot takes 200 hit points down to 100 and leaves the rifle active. The enemy
// count is still 1, so the second shot meets the conditions of the LastBody row and hands over.
TEST_F(RifleShot, TheLastToughCriminalNeedsASecondBodyShot) {
    Build(4, 0, 3, true);
    counter->TotalEnemies = 1;
    engine::GameObject* robber = Place("Robber", "Criminal", ColliderKind::Capsule, 20, 200);
    gun->Shoot();
    Seconds(1);
    EXPECT_EQ(robber->GetComponent<game::DamageManager>()->hp, 100);
    EXPECT_TRUE(Gun::Active);
    Seconds(1);  // bolt cycle without a bolt clip: chambered at once
    gun->Shoot();
    EXPECT_EQ(Gun::Var1, Gun::kLastCriminalHit);
    EXPECT_FALSE(Gun::Active);
    // Var1 and Active change inside Shoot itself, but the bullet camera is looked for after two
    // more frames.
    Frames(2);
    EXPECT_EQ(Count("BulletCam(Clone)"), 1);
}

TEST_F(RifleShot, ANonFinalHeadShotShowsTheBannerForOneAndAHalfSeconds) {
    Build(4);
    counter->TotalEnemies = 3;
    Place("Robber", "Criminal", ColliderKind::Box, 20, 200);
    gun->Shoot();
    Frames(1);
    EXPECT_TRUE(headshotBanner->activeSelf());
    // Together with the frame above this stops just short of 1.5 s. The next 0.2 s carries the
    // clock past it, to about 1.6 s.
    Seconds(1.4f);
    EXPECT_TRUE(headshotBanner->activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(headshotBanner->activeSelf());
}

TEST_F(RifleShot, AfterTheHandOverTheRifleNeitherShootsNorZoomsNorSways) {
    Build(3, 0, 0, true);
    Place("Real Target", "floor", ColliderKind::Capsule, 20, 100);
    gun->Shoot();
    ASSERT_FALSE(Gun::Active);
    // Taken after the hand-over and compared exactly two seconds later, so the slightest sway
    // would show.
    const engine::Vector3 pose = rifleObject->transform()->localPosition();
    Seconds(2);
    gun->Shoot();
    EXPECT_EQ(Count("BulletCam(Clone)"), 1);
    EXPECT_EQ(rifleObject->transform()->localPosition(), pose);
    gun->Zooming = true;
    slider->SetValue(2);
    // Read after the slider has moved and before any frame runs, so a zoom applied during the next
    // five frames would show up as a difference.
    const float fov = camera->fieldOfView;
    Frames(5);
    EXPECT_FLOAT_EQ(camera->fieldOfView, fov);
}

}  // namespace
}  // namespace rifle_test
