// The round's creation, its approach rates on unscaled time, the camera dolly on scaled time and
// the arrival that starts the mission's reaction once.
#include "bullet_world.h"

#include "engine/render/camera.h"
#include "engine/runtime/time.h"
#include "shooting/bullet_camera/bullet_follow_action.h"
#include "shooting/rifle/gun.h"

namespace bullet_camera_test {
namespace {

using game::bullet_follow_action;
using Flight = BulletWorld;

// Gives null for a child that isn't there, so a test can check that the child exists before it
// looks at its state.
engine::GameObject* ChildOf(engine::GameObject* go, int i) {
    engine::Transform* t = go->transform()->GetChild(i);
    return t ? t->gameObject() : nullptr;
}

TEST_F(Flight, CreationShowsTheRifleAndRoundAndHandsTheViewToTheBulletsCamera) {
    Build(3, 4, /*rifle=*/2);
    bullet_follow_action* round = Fire({0, 0, 100});
    EXPECT_FLOAT_EQ(round->smoothSpeed, 0.01f);
    EXPECT_TRUE(round->flag);
    EXPECT_TRUE(round->DeadFlag);
    EXPECT_FALSE(gunView->GetComponent<engine::Camera>()->enabled());
    EXPECT_TRUE(round->BulletToBeShown->activeSelf());
    engine::GameObject* rifles = round->GunToBeShownOnFire.Get();
    ASSERT_NE(rifles, nullptr);
    EXPECT_EQ(rifles->transform()->parent(), nullptr);  // left behind at the firing point
    // One rifle index picks both the model and the muzzle flash. With rifle 2, child 2 of the
    // rifles and entry 2 of the flashes are on and the rest are off, so both lists must run in the
    // same order.
    for (int i = 0; i < rifles->transform()->childCount(); ++i) {
        EXPECT_EQ(ChildOf(rifles, i)->activeSelf(), i == 2) << i;
        EXPECT_EQ(round->MuzzleTobeShownOnFire[i]->activeSelf(), i == 2) << i;
    }
    const engine::Vector3 ahead = bullet->transform()->forward();
    EXPECT_NEAR(ahead.z, 1, 1e-5f);
    EXPECT_TRUE(ChildOf(bullet, bullet_follow_action::kImpactChild) != nullptr);
    EXPECT_FALSE(ChildOf(bullet, bullet_follow_action::kImpactChild)->activeSelf());
}

TEST_F(Flight, ARifleWithoutAModelOrFlashIsLoggedAndTheRoundStillFlies) {
    Build(3, 4, /*rifle=*/9);
    bullet_follow_action* round = Fire({0, 0, 100});
    // Two frames are enough to see movement, and the starting rate of 0.01 checked below shows
    // that the missing model did not cut the round's setup short.
    Frames(2);
    EXPECT_GT(bullet->transform()->position().z, 0);
    EXPECT_FLOAT_EQ(round->smoothSpeed, 0.01f);
}

TEST_F(Flight, TheFirstSecondCoversASixThousandthOfTheRemainingWayPerFrame) {
    Build(3);
    bullet_follow_action* round = Fire({0, 0, 100});
    double remaining = 100, measured = 100;
    // At rate 0.01 and 60 frames a second, one step covers 0.01 / 60 = 1/6000 of what is left:
    // from 100 the first frame leaves 99.9833. The loop stops at 59 frames to stay inside the
    // first second, before the dolly starts raising the rate.
    for (int frame = 0; frame < 59; ++frame) {
        Frames(1);
        measured = remaining;  // the distance is taken before the step
        remaining -= remaining / 6000;
        ASSERT_NEAR(100 - bullet->transform()->position().z, remaining, 1e-3) << frame;
    }
    EXPECT_FLOAT_EQ(round->smoothSpeed, 0.01f);
    EXPECT_NEAR(round->dis, measured, 1e-3);
}

TEST_F(Flight, TheDollyAcceleratesTheRoundAndClosesTheCameraInFromBehindAndTheSide) {
    Build(3);
    bullet_follow_action* round = Fire({0, 0, 100});
    engine::Transform* cam = round->BulletCamera->transform();
    const engine::Vector3 start = cam->localPosition();
    // Half a second of dolly is 25 steps of 0.02 s. Each step adds 0.01 to the rate, 0.0025 to the
    // camera's x and 0.01 to its z, so the rate should be about 0.01 + 0.25 = 0.26. The tolerances
    // are slightly wider than one step, so a step falling just before or after the frame boundary
    // does not fail the test.
    Seconds(1.5);  // the dolly has run for half a second
    EXPECT_NEAR(round->smoothSpeed, 0.01f + 0.01f * 25, 0.011f);
    EXPECT_NEAR(cam->localPosition().x, start.x + 0.0025f * 25, 0.003f);
    EXPECT_NEAR(cam->localPosition().z, start.z + 0.01f * 25, 0.011f);
    Seconds(1.5);  // past the end of every ramp, still more than 20 units away
    // Within the final approach distance the rate jumps to 3, which would make the bounds below
    // meaningless, so the test stops here if the round has come that close.
    ASSERT_GT(round->dis, bullet_follow_action::kFinalApproachDistance);
    EXPECT_GT(round->smoothSpeed, 0.75f);
    EXPECT_LT(round->smoothSpeed, 0.77f);
    EXPECT_GT(cam->localPosition().x, -0.28f);
    EXPECT_LT(cam->localPosition().x, -0.27f);
    EXPECT_GT(cam->localPosition().z, -1.18f);
    EXPECT_LT(cam->localPosition().z, -1.16f);
    EXPECT_FLOAT_EQ(cam->localPosition().y, start.y);
    EXPECT_FLOAT_EQ(round->DummyY, start.y);
}

TEST_F(Flight, WithinTwentyUnitsTheRateIsThreeAfterTheFirstFrame) {
    Build(3);
    bullet_follow_action* round = Fire({0, 0, 10});
    Frames(1);
    EXPECT_FLOAT_EQ(round->smoothSpeed, 3);
    // The gap is taken after the first frame, so the result does not depend on the rate used in
    // that frame. At rate 3 a frame closes 3/60 of the gap, leaving 95 percent: a gap of 10 would
    // become 9.5.
    const float before = 10 - bullet->transform()->position().z;
    Frames(1);
    EXPECT_NEAR(10 - bullet->transform()->position().z, before * (1 - 3.0f / 60), 1e-4f);
}

TEST_F(Flight, AtTimeScaleZeroTheRoundStillFliesButTheDollyWaits) {
    Build(3);
    engine::Time::SetTimeScale(0);
    bullet_follow_action* round = Fire({0, 0, 100});
    const engine::Vector3 camera = round->BulletCamera->transform()->localPosition();
    Seconds(3);
    EXPECT_FLOAT_EQ(round->smoothSpeed, 0.01f);
    // Three seconds at the constant rate of 0.01 cover about 3 percent of the way, close to 2.96
    // units, so the bound of 2 leaves room while still failing if the flight used scaled time.
    EXPECT_GT(bullet->transform()->position().z, 100 * 0.02f);
    EXPECT_FLOAT_EQ(round->BulletCamera->transform()->localPosition().z, camera.z);
}

TEST_F(Flight, TheArrivalShowsTheImpactAndReactsOnceAHundredthOfASecondLaterWithoutAStrike) {
    Build(0);
    game::Gun::Var1 = game::Gun::kTargetHit;
    bullet_follow_action* round = Fire({0, 0, 0.4f});
    Frames(1);  // measures 0.4
    EXPECT_FALSE(round->flag);
    EXPECT_TRUE(ChildOf(bullet, bullet_follow_action::kImpactChild)->activeSelf());
    EXPECT_FALSE(Path(1)->activeSelf());
    // The delay of 0.01 s is shorter than a frame of about 0.0167 s, so the reaction is due by the
    // second frame, one frame after the impact is shown.
    Frames(1);
    EXPECT_TRUE(Path(1)->activeSelf());
    EXPECT_TRUE(Running(1));
    EXPECT_EQ(round->a, 0);  // nothing was struck
    // Switching the path off by hand makes a second start visible: if the arrival fired again
    // during the next two seconds, the path would be active once more.
    Path(1)->SetActive(false);
    Seconds(2);
    EXPECT_FALSE(Path(1)->activeSelf());
}

TEST_F(Flight, WithoutAnAimMarkerTheRoundStaysAndNothingArrives) {
    Build(0);
    game::Gun::Var1 = game::Gun::kTargetHit;
    marker->SetActive(false);
    // The distance is the same 0.4 that arrives in the test above, so the inactive marker is what
    // keeps the round at its start with flag still set.
    bullet_follow_action* round = Fire({0, 0, 0.4f});
    Seconds(1);
    EXPECT_TRUE(round->flag);
    EXPECT_FLOAT_EQ(bullet->transform()->position().z, 0);
    EXPECT_FALSE(Path(1)->activeSelf());
}

}  // namespace
}  // namespace bullet_camera_test
