// The cameras around the round: the trailing camera and its sweep, the far clip and flight sound,
// the pull-back after the last armed man, the eased follower, the orbit and the timed re-poses.
#include "bullet_world.h"

#include "core/stored_keys.h"
#include "engine/audio/audio_source.h"
#include "engine/platform/prefs.h"
#include "engine/render/camera.h"
#include "mission/enemy_counter.h"
#include "shooting/bullet_camera/after_dead_set_camera_on_enemy.h"
#include "shooting/bullet_camera/bullet_follow_action.h"
#include "shooting/bullet_camera/bullet_follow_camera.h"
#include "shooting/rifle/gun.h"
#include "shooting/bullet_camera/my_camera_follow.h"
#include "shooting/bullet_camera/rotate_around_bullet.h"
#include "characters/level_scripts/rotate_canera_of11.h"
#include "shooting/bullet_camera/setting_fov_for_bullet_cam.h"
#include "shooting/bullet_camera/setting_parent_null.h"

namespace bullet_camera_test {
namespace {

using Cameras = BulletWorld;

// An inactive object with the component, so that its fields are set before it comes up.
template <class T>
T* Held(const std::string& name, engine::GameObject** out = nullptr) {
    engine::GameObject* go = engine::GameObject::Create(name);
    // Made inactive before the component is added; on an active object it could come up at once
    // with default fields. The caller sets the fields and then activates the object.
    go->SetActive(false);
    if (out) *out = go;
    return go->AddComponent<T>();
}

TEST_F(Cameras, TheTrailingCameraTakesTheTutorialOffsetAndFindsTheRoundOnALaterFrame) {
    Build(0);
    engine::GameObject* go = nullptr;
    auto* trail = Held<game::bullet_follow_camera>("Outside Camera", &go);
    // A value the tutorial must overwrite; the checks below expect -0.75 in its place.
    trail->xVal = 5;
    go->SetActive(true);
    EXPECT_FLOAT_EQ(trail->xVal, -0.75f);
    EXPECT_FLOAT_EQ(trail->dummy2, 0.9f);
    EXPECT_FLOAT_EQ(trail->dummy3, 2.3f);
    Frames(1);  // no round yet
    EXPECT_FALSE(trail->bullet);
    Fire({0, 0, 100});
    Frames(2);
    ASSERT_EQ(trail->bullet.Get(), bullet);
    const engine::Vector3 at = bullet->transform()->position();
    // The camera sits at the round's position plus the three offsets, with no easing left over.
    // The dot product of 1 then says that it looks straight at the round.
    EXPECT_NEAR(engine::Vec3::Distance(go->transform()->position(),
                                       at + engine::Vector3{-0.75f, 0.9f, 2.3f}),
                0, 1e-4f);
    EXPECT_NEAR(engine::Vec3::Dot(go->transform()->forward(),
                                  engine::Vec3::Normalized(at - go->transform()->position())),
                1, 1e-4f);
}

TEST_F(Cameras, OtherMissionsKeepTheScenesOffsetAndTheSweepRunsWhileTheRoundFlies) {
    Build(4);
    engine::GameObject* go = nullptr;
    auto* trail = Held<game::bullet_follow_camera>("Outside Camera", &go);
    trail->xVal = -1;
    trail->yVal = 0.8f;
    go->SetActive(true);
    EXPECT_FLOAT_EQ(trail->dummy1, -1);
    // Changed after the camera came up, so it keeps mission 4's offset while the sweep sees
    // mission 0.
    engine::Prefs::SetInt(game::keys::level_num, 0);  // only the first mission has a sweep
    game::bullet_follow_action* round = Fire({0, 0, 100});
    trail->bullet = bullet;
    go->SendMessage("MyFun");
    Seconds(1);
    // x steps down by 0.01 until it passes -1.17; y climbs by 0.00125 until it passes 0.89.
    EXPECT_NEAR(trail->xVal, -1.18f, 0.0051f);
    EXPECT_GT(trail->yVal, 0.86f);
    EXPECT_LT(trail->yVal, 0.87f);
    // y is still short of 0.89, so it is the round's flag, not the limit, that ends the sweep
    // here.
    round->flag = false;
    const float y = trail->yVal;
    Seconds(0.5);
    EXPECT_FLOAT_EQ(trail->yVal, y);
}

TEST_F(Cameras, TheBulletCameraTakesTheMissionsFarClipAndTheFlightSoundStartsHalfASecondLater) {
    Build(5);
    engine::GameObject* sounding = engine::GameObject::Create("Sounding Round");
    auto* flight = sounding->AddComponent<engine::AudioSource>();
    flight->SetEnabled(false);
    engine::GameObject* go = nullptr;
    auto* fov = Held<game::SettingFOVforBulletCam>("Bullet Camera", &go);
    auto* cam = go->AddComponent<engine::Camera>();
    // Entry i holds 100 + i, so the far clip reveals the index used: mission 5 gives 105.
    for (int i = 0; i < 37; ++i) fov->FOVForLevels.push_back(100.0f + i);
    fov->Bullet = sounding;
    go->SetActive(true);
    EXPECT_FLOAT_EQ(cam->farClipPlane, 105);
    // 27 frames, just short of the half second; the six that follow make 33, or 0.55 s.
    Seconds(0.45);
    EXPECT_FALSE(flight->enabled());
    Seconds(0.1);
    EXPECT_TRUE(flight->enabled());
}

TEST_F(Cameras, AMissionBeyondTheFarClipListKeepsTheCamerasOwn) {
    Build(30);
    engine::GameObject* go = nullptr;
    auto* fov = Held<game::SettingFOVforBulletCam>("Bullet Camera", &go);
    auto* cam = go->AddComponent<engine::Camera>();
    cam->farClipPlane = 700;
    // Three entries for mission 30: the index is checked against the list, and 700 survives.
    fov->FOVForLevels = {1, 2, 3};
    go->SetActive(true);
    EXPECT_FLOAT_EQ(cam->farClipPlane, 700);
    Seconds(1);  // no round to sound
}

// Puts the trailing camera and the pull-back on one object, since the pull-back switches the other
// off when it begins. `DeadFlag` is true while it waits and false once it has started.
class PullBack : public BulletWorld {
  protected:
    void SetUp() override {
        Build(8);
        engine::GameObject* go = nullptr;
        trail = Held<game::bullet_follow_camera>("Outside Camera", &go);
        back = go->AddComponent<game::AfterDeadSetCameraOnEnemy>();
        camera = go;
        go->transform()->SetPosition({10, 5, 0});
        go->SetActive(true);
        trail->SetEnabled(false);  // nothing to follow here; the test watches the flag
        trail->SetEnabled(true);
        // Replaces the nine from `Build`, leaving one man standing until a test lowers the count.
        counter->TotalEnemies = 1;
    }
    game::bullet_follow_camera* trail = nullptr;
    game::AfterDeadSetCameraOnEnemy* back = nullptr;
    engine::GameObject* camera = nullptr;
};

// Tries the two conditions one at a time: first the right shot with a man still standing, then
// nobody standing but a different kind of hit. Neither alone starts the pull-back.
TEST_F(PullBack, NothingHappensUntilTheLastArmedManIsDown) {
    game::Gun::Var1 = game::Gun::kLastCriminalHit;
    Seconds(0.5);
    EXPECT_TRUE(back->DeadFlag);
    EXPECT_TRUE(trail->enabled());
    counter->TotalEnemies = 0;
    counter->flag = false;  // no outcome controller here to complete the mission
    game::Gun::Var1 = game::Gun::kTargetHit;
    Seconds(0.5);
    EXPECT_TRUE(back->DeadFlag);
}

TEST_F(PullBack, TheCameraBacksAwayInGrowingStepsUntilEachAxisPassesItsLimit) {
    game::Gun::Var1 = game::Gun::kLastCriminalHit;
    counter->TotalEnemies = 0;
    counter->flag = false;  // no outcome controller here to complete the mission
    Frames(1);
    EXPECT_FALSE(back->DeadFlag);
    EXPECT_FALSE(trail->enabled());
    // z steps -0.75, -1.5 ... -6: eight steps that add up to -27, and none after them.
    Seconds(1.5);
    EXPECT_FLOAT_EQ(camera->transform()->position().z, -27);
    // The step size has grown past the limit, and that is what ended the movement on z.
    EXPECT_LT(back->DummyZ, -6);
    // y steps -0.075 ... -2.0, still running after fifteen steps.
    const float y = camera->transform()->position().y;
    // Fifteen growing steps add up to 0.075 * (1 + 2 + ... + 15) = 9, which takes y from 5 to -4;
    // 0.2 is left as tolerance.
    EXPECT_LT(y, 5 - 0.075f * 120 + 0.2f);
    Seconds(2.5);
    // z has stayed put while y went on falling: the axes stop independently.
    EXPECT_FLOAT_EQ(camera->transform()->position().z, -27);
    EXPECT_LT(camera->transform()->position().y, y);
}

TEST_F(Cameras, TheFollowerEasesAnEighthOfTheWayPerStepAndLooksAtItsTarget) {
    Build(3);
    engine::GameObject* target = engine::GameObject::Create("Followed");
    target->transform()->SetPosition({8, 0, 8});
    engine::GameObject* go = nullptr;
    auto* follow = Held<game::MyCameraFollow>("Follower", &go);
    follow->target = target->transform();
    follow->offset = {0, 0, -8};
    go->SetActive(true);
    // Called directly, so exactly one step is measured. The goal is target plus offset, (8, 0, 0),
    // and an eighth of the way from the origin is x = 1. From there the target lies in direction
    // (7, 0, 8).
    follow->FixedUpdate();
    EXPECT_NEAR(go->transform()->position().x, 1, 1e-5f);
    EXPECT_NEAR(go->transform()->position().z, 0, 1e-5f);
    EXPECT_NEAR(engine::Vec3::Dot(go->transform()->forward(),
                                  engine::Vec3::Normalized(engine::Vector3{7, 0, 8})),
                1, 1e-4f);
}

TEST_F(Cameras, TheOrbitTurnsAboutTheWorldForwardAxisAtItsSpeed) {
    Build(3);
    engine::GameObject* centre = engine::GameObject::Create("Centre");
    centre->transform()->SetPosition({0, 0, 5});
    engine::GameObject* go = nullptr;
    auto* orbit = Held<game::rotate_around_bullet>("Orbit", &go);
    orbit->target = centre->transform();
    orbit->speed = 90;
    go->transform()->SetPosition({1, 0, 5});
    go->SetActive(true);
    // 90 degrees a second from (1, 0) about the centre ends near (0, ±1). One frame is 1.5
    // degrees, which shifts x by about 0.026 and so fits the tolerance of 0.03. The sign of y is
    // left open.
    Seconds(1);
    const engine::Vector3 p = go->transform()->position();
    EXPECT_NEAR(p.z, 5, 1e-4f);
    EXPECT_NEAR(p.x, 0, 0.03f);  // a quarter turn, give or take the first frame
    EXPECT_NEAR(std::abs(p.y), 1, 1e-3f);
}

TEST_F(Cameras, TimedDetachAndTurnHappenAtTheirTimes) {
    Build(3);
    engine::GameObject* parent = engine::GameObject::Create("Rig");
    parent->transform()->SetPositionAndRotation({3, 0, 0}, engine::Quat::Euler(0, 30, 0));
    engine::GameObject* go = nullptr;
    auto* detach = Held<game::SettingParentNull>("Loose", &go);
    detach->Time = 0.5f;
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->SetLocalPosition({0, 0, 2});
    go->AddComponent<game::RotateCaneraOf11>();
    go->SetActive(true);
    // Taken while still parented, to be compared after the detach.
    const engine::Vector3 world = go->transform()->position();
    // The waits add up to 0.05, 0.15 and 0.55 s. The turn falls between the first two and sets the
    // world heading to 90, not 90 on top of the rig's 30; the detach comes at 0.5, before the
    // third.
    Seconds(0.05);
    EXPECT_NEAR(go->transform()->eulerAngles().y, 30, 1e-3f);
    Seconds(0.1);
    EXPECT_NEAR(go->transform()->eulerAngles().y, 90, 1e-3f);
    EXPECT_EQ(go->transform()->parent(), parent->transform());
    Seconds(0.4);
    EXPECT_EQ(go->transform()->parent(), nullptr);
    // Leaving the parent keeps the world position. Keeping the local one instead would have moved
    // the object to (0, 0, 2).
    EXPECT_NEAR(engine::Vec3::Distance(go->transform()->position(), world), 0, 1e-5f);
}

}  // namespace
}  // namespace bullet_camera_test
