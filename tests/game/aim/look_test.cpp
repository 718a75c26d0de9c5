// The look: easing toward the finger's target, the mission's yaw arc, the kick, and the sway
// that accumulates into the aim, frozen with the game at time scale 0.
#include "aim_world.h"

#include "core/stored_keys.h"
#include "engine/platform/prefs.h"
#include "engine/render/camera.h"
#include "engine/runtime/time.h"
#include "engine/runtime/transform.h"
#include "mission/mission_briefing_script.h"
#include "shooting/aim/fps_controller.h"

#include <cmath>

namespace aim_test {
namespace {

using game::FPSController;

class Look : public AimWorld {
  protected:
    void SetUp() override {
        rig = Child(nullptr, "Player");
        view = Child(rig, "FPSCamera");
        view->AddComponent<engine::Camera>();
        gunView = Child(rig, "GunView")->AddComponent<engine::Camera>();
        look = rig->AddComponent<FPSController>();
        look->GunView = gunView;
        Frames(1);
    }
    // One frame with this look input, then none.
    void Flick(float x, float y) {
        look->mouseDirection = {x, y};
        Frames(1);
        look->mouseDirection = {0, 0};
    }
    engine::Vector3 RigAngles() const { return rig->transform()->localEulerAngles(); }

    engine::GameObject* rig = nullptr;
    engine::GameObject* view = nullptr;
    engine::Camera* gunView = nullptr;
    FPSController* look = nullptr;
};

float Signed(float degrees) {
    return degrees > 180 ? degrees - 360 : degrees;
}

TEST_F(Look, StartsLevelAndLookingDownAndFindsItsCamera) {
    EXPECT_EQ(FPSController::instance.Get(), look);
    EXPECT_EQ(look->FPSCamera.Get(), view->GetComponent<engine::Camera>());
    // Pitch -20 about the left axis looks down.
    EXPECT_NEAR(Signed(RigAngles().x), 20, 1e-3);
    EXPECT_NEAR(Signed(RigAngles().y), 0, 1e-3);
    EXPECT_LT(rig->transform()->forward().y, 0);
}

TEST_F(Look, EasesTowardTheTargetByTheDelayDivisor) {
    look->delayMouse = 3;
    Flick(1, 0);  // 15 degrees of target at sensitivity 15
    EXPECT_FLOAT_EQ(look->rotationXtemp, 15);
    EXPECT_FLOAT_EQ(look->rotationX, 5);
    Frames(1);
    EXPECT_FLOAT_EQ(look->rotationX, 5 + 10.0f / 3);
    EXPECT_NEAR(Signed(RigAngles().y), look->rotationX, 1e-3);
    EXPECT_NEAR(look->rotationDif.y, 10.0f / 3, 1e-3);  // the view camera's turn this frame

    look->sensitivityXMult = 0.5f;
    look->sensitivityY = 9;
    Flick(0, 1);
    EXPECT_FLOAT_EQ(look->rotationYtemp, -20 + 9);
    Frames(60);
    EXPECT_NEAR(look->rotationX, 15, 1e-3);
    EXPECT_NEAR(look->rotationY, -11, 1e-3);
}

TEST_F(Look, AtTimeScaleZeroTheTargetAccumulatesAndTheViewCatchesUpLater) {
    engine::Time::SetTimeScale(0);
    const engine::Quaternion before = rig->transform()->localRotation();
    for (int i = 0; i < 3; ++i) Flick(1, 0);
    EXPECT_FLOAT_EQ(look->rotationXtemp, 45);
    EXPECT_FLOAT_EQ(look->rotationX, 0);
    EXPECT_EQ(rig->transform()->localRotation(), before);

    engine::Time::SetTimeScale(1);
    Frames(1);
    EXPECT_FLOAT_EQ(look->rotationX, 15);
    Frames(60);
    EXPECT_NEAR(look->rotationX, 45, 1e-3);
}

TEST_F(Look, TheMissionsYawArcArrivesAfterAThirdOfASecondAndClampsBoth) {
    engine::GameObject* holder = Child(nullptr, "Tavrin Script", false);
    auto* briefing = holder->AddComponent<game::mission_briefing_script>();
    briefing->minX = {-10, -30};
    briefing->maxX = {10, 40};
    game::mission_briefing_script::instance = briefing;
    engine::Prefs::SetInt(game::keys::level_num, 1);
    // A fresh look so that the limits are read for this mission.
    look->SetEnabled(false);
    engine::GameObject* rig2 = Child(nullptr, "Rig2");
    auto* look2 = rig2->AddComponent<FPSController>();
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(look2->maximumX, 360);
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(look2->minimumX, -30);
    EXPECT_FLOAT_EQ(look2->maximumX, 40);

    look2->mouseDirection = {10, 10};  // far past both arcs
    Frames(1);
    look2->mouseDirection = {0, 0};
    EXPECT_FLOAT_EQ(look2->rotationXtemp, 40);
    EXPECT_FLOAT_EQ(look2->rotationYtemp, 60);
    Frames(120);
    EXPECT_FLOAT_EQ(look2->rotationX, 40);
    EXPECT_FLOAT_EQ(look2->rotationY, 60);
    look2->mouseDirection = {-20, 0};
    Frames(1);
    EXPECT_FLOAT_EQ(look2->rotationXtemp, -30);
}

TEST_F(Look, AMissionWithoutYawLimitsKeepsTheFullCircle) {
    engine::GameObject* holder = Child(nullptr, "Tavrin Script", false);
    auto* briefing = holder->AddComponent<game::mission_briefing_script>();
    briefing->minX = {-10};
    briefing->maxX = {10};
    game::mission_briefing_script::instance = briefing;
    engine::Prefs::SetInt(game::keys::level_num, 5);
    look->ApplyMissionYawLimits();
    EXPECT_FLOAT_EQ(look->minimumX, -360);
    EXPECT_FLOAT_EQ(look->maximumX, 360);
}

TEST(LookClamp, WrapsOncePastAFullTurnThenClamps) {
    struct Case {
        float angle, min, max, expected;
    };
    for (const Case& c :
         {Case{-400, -360, 360, -40}, Case{370, -360, 360, 10}, Case{50, -30, 40, 40},
          Case{-50, -30, 40, -30}, Case{-361, -60, 60, -1}, Case{725, -360, 360, 360}})
        EXPECT_FLOAT_EQ(FPSController::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
}

TEST_F(Look, TheSwayDriftsTheAimAndFocusStillsIt) {
    look->Noise = true;
    float drift = 0, largest = 0;
    for (int i = 0; i < 240; ++i) {
        Frames(1);
        drift += look->noisedeltaX * look->breathHolderVal;
        largest = std::max(largest, std::abs(look->noisedeltaX));
    }
    // Every frame's sway went into the target: the aim drifted, it did not jitter about 0.
    EXPECT_NEAR(look->rotationXtemp, drift, 1e-3);
    EXPECT_GT(largest, 0);
    EXPECT_LE(largest, 2 * look->noiseX);  // the draw of -10 … 9 over 5, times the strength

    look->Holdbreath(0);
    Frames(100);
    EXPECT_LT(look->breathHolderVal, 1e-4);
    const float still = look->rotationXtemp;
    Frames(60);
    EXPECT_NEAR(look->rotationXtemp, still, 1e-3);

    look->Noise = false;
    Frames(1);
    EXPECT_FLOAT_EQ(look->noisedeltaX, 0);
    EXPECT_FLOAT_EQ(look->noisedeltaY, 0);
}

TEST_F(Look, TheSwayVelocityHoldsAtTimeScaleZero) {
    look->Noise = true;
    Frames(30);
    const float vx = look->noisedeltaX, target = look->rotationXtemp;
    engine::Time::SetTimeScale(0);
    Frames(30);
    EXPECT_FLOAT_EQ(look->noisedeltaX, vx);
    // Still added to the target while frozen; the view does not follow until time resumes.
    EXPECT_NEAR(look->rotationXtemp, target + 30 * vx, 1e-3);
}

TEST_F(Look, TheKickDecaysByAFifthEachTwentiethAndLiftsThePitch) {
    look->Stun(10);
    Frames(1);
    EXPECT_FLOAT_EQ(look->stunY, 9.5f);
    EXPECT_NEAR(Signed(RigAngles().x), 20 - 9.5f, 1e-3);
    Frames(100);
    EXPECT_LT(look->stunY, 0.1f);
}

TEST_F(Look, WalkInputIsSoftenedAndTurnedByTheYawOnly) {
    look->rotationX = look->rotationXtemp = 90;
    Frames(1);
    look->Move({0, 0, 2});
    EXPECT_EQ(look->direction, engine::Vector3(0, 0, 2));
    EXPECT_NEAR(look->moveInput().x, 1, 1e-4);  // forward at yaw 90 is +x, length capped at 1
    EXPECT_NEAR(look->moveInput().y, 0, 1e-4);  // the pitch does not tilt the walk
    look->Move({0, 0, 0.5f});
    EXPECT_NEAR(engine::Vec3::Magnitude(look->moveInput()), 0.25f, 1e-4);
    look->Move({0, 0, 0});
    EXPECT_EQ(look->moveInput(), engine::Vector3(0, 0, 0));
}

TEST_F(Look, HideGunSwitchesTheRifleCameraAndTheViewSettlesAtRest) {
    look->HideGun(false);
    EXPECT_FALSE(gunView->enabled());
    look->HideGun(true);
    EXPECT_TRUE(gunView->enabled());

    look->localCameraRotationOffset = {5, 0, 0};
    Seconds(4);
    // At rest the bob's target is (0, 0.3, 0) and the transient tilt is gone.
    EXPECT_NEAR(view->transform()->localPosition().y, 0.3f, 1e-3);
    EXPECT_NEAR(look->localCameraRotationOffset.x, 0, 1e-3);
}

}  // namespace
}  // namespace aim_test
