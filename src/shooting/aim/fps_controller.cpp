/*
 * Turns look and walk input into the rig's rotation and motion. The input methods only store
 * values; Update moves the target angles by input and sway, eases the shown angles after them,
 * clamps both, applies the rotation and drives the motor, while FixedUpdate bobs the view camera
 * according to the motor's speed. Start records the base rotation on which each later look is
 * built and schedules the mission's yaw limits, so the limits already in the fields hold until
 * then.
 */
#include "shooting/aim/fps_controller.h"

#include "core/stored_keys.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "engine/runtime/random.h"
#include "engine/runtime/statics.h"
#include "engine/runtime/time.h"
#include "mission/mission_briefing_script.h"

#include <cmath>

namespace game {

ENGINE_REGISTER_COMPONENT(FPSController)

engine::Ref<FPSController> FPSController::instance;
ENGINE_STATIC_FIELD(FPSController, instance);

namespace {

constexpr float kYawLimitDelay = 0.3f;
constexpr float kKickDecay = 20;     // a twentieth of the kick goes each frame
constexpr float kSwayEasing = 100;   // sway velocity follows its wave slowly
constexpr float kBreathEasing = 10;  // the sway factor follows its target
constexpr float kSwayScale = 5;      // the random draw of -10 … 9 is divided by this
constexpr float kCameraEasing = 3;   // head bob easing per second
constexpr float kBobX = 0.2f, kBobY = 0.3f;

}  // namespace

// Only one turn is removed, so 370 becomes 10 before clamping, while -800 becomes -440 and then
// ends at min.
float FPSController::ClampAngle(float angle, float min, float max) {
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return engine::Mathf::Clamp(angle, min, max);
}

engine::Transform* FPSController::Turned() const {
    if (engine::GameObject* main = FPSmain.Get()) return main->transform();
    return transform();
}

void FPSController::Start() {
    instance = this;
    if (!FPSCamera) FPSCamera = GetComponentInChildren<engine::Camera>(true);
    if (!motor) motor = GetComponent<engine::CharacterController>();
    // Keeps physics from turning the body, which would compete with the rotation set by Update.
    if (auto* body = GetComponent<engine::Rigidbody>()) body->SetFreezeRotation(true);
    // Update composes yaw and pitch onto this rotation instead of onto the current one, so the
    // angles do not compound from frame to frame.
    originalRotation = transform()->localRotation();
    Invoke("ApplyMissionYawLimits", kYawLimitDelay);
}

void FPSController::ApplyMissionYawLimits() {
    mission_briefing_script* briefing = mission_briefing_script::instance.Get();
    if (!briefing) {
        engine::LogWarn("FPSController: no mission briefing script; the yaw stays within [{}, {}]",
                        minimumX, maximumX);
        return;
    }
    const int level = engine::Prefs::GetInt(keys::level_num);
    // An index needs an entry in both lists, so the shorter one decides: with 10 minimums and 8
    // maximums, index 8 is refused. A refused index leaves the current limits as they are.
    const int count = static_cast<int>(std::min(briefing->minX.size(), briefing->maxX.size()));
    if (level < 0 || level >= count) {
        engine::LogError("FPSController: no yaw limits for mission index {} ({} given)", level,
                         count);
        return;
    }
    minimumX = briefing->minX[level];
    maximumX = briefing->maxX[level];
}

// Moves current one hundredth of the way to a random goal, scaled by the time scale. With wave 1,
// a draw of 5 and strength 0.1 the goal is 0.1, so a current of 0 becomes 0.001 at normal speed;
// at time scale 0 it does not move.
float FPSController::SwayStep(float current, float wave, float strength) const {
    const int r = engine::Random::Range(-10, 10);
    return current + ((wave * static_cast<float>(r) / kSwayScale * strength) - current) /
                         kSwayEasing * engine::Time::timeScale();
}

void FPSController::Update() {
    const float dt = engine::Time::deltaTime();
    const float timeScale = engine::Time::timeScale();

    // Boost settles back to 1 with time: from 2, a frame of 0.02 s gives 1.98. The kick shrinks by
    // frame count instead, so 10 goes to 9.5 and then 9.025.
    boost_ += (1 - boost_) * dt;
    stunY += (0 - stunY) / kKickDecay;

    if (Noise) {
        // Cosine and sine are a quarter period apart, so the yaw and pitch waves do not peak
        // together.
        const float t = engine::Time::time();
        noisedeltaX = SwayStep(noisedeltaX, std::cos(t), noiseX);
        noisedeltaY = SwayStep(noisedeltaY, std::sin(t), noiseY);
    } else {
        // Clearing the sway stops further drift, but what it has already added to the target
        // angles stays.
        noisedeltaX = noisedeltaY = 0;
    }

    // The sway goes into the target, so it drifts the aim rather than jittering around it.
    rotationXtemp +=
        mouseDirection.x * sensitivityX * sensitivityXMult + noisedeltaX * breathHolderVal;
    rotationYtemp +=
        mouseDirection.y * sensitivityY * sensitivityYMult + noisedeltaY * breathHolderVal;
    // The shown angle closes a fraction of its gap each frame. With delayMouse 3 at normal speed,
    // a gap of 9 shrinks to 6 and then 4; at time scale 0 the shown angle stands still. delayMouse
    // must not be zero.
    rotationX += (rotationXtemp - rotationX) / delayMouse * timeScale;
    rotationY += (rotationYtemp - rotationY) / delayMouse * timeScale;

    rotationX = ClampAngle(rotationX, minimumX, maximumX);
    // The target is clamped as well as the shown angle; otherwise pushing against a limit would
    // build up hidden travel that has to be undone before the view turns back.
    rotationXtemp = ClampAngle(rotationXtemp, minimumX, maximumX);
    rotationY = ClampAngle(rotationY, minimumY, maximumY);
    rotationYtemp = ClampAngle(rotationYtemp, minimumY, maximumY);

    const engine::Quaternion yaw = engine::Quat::AngleAxis(rotationX, engine::Vec3::up);
    // The kick is added after clamping and never stored in rotationY, so recoil can pass maximumY
    // for a moment and the aim returns as stunY decays.
    const engine::Quaternion pitch = engine::Quat::AngleAxis(rotationY + stunY, engine::Vec3::left);
    // The order matters: pitch turns about the already yawed sideways axis, which keeps the view
    // from rolling relative to the base rotation.
    Turned()->SetLocalRotation(originalRotation * yaw * pitch);

    // Goes a tenth of the way each frame, so from 1 toward 0 it reads 0.9, then 0.81. It runs
    // after the sway was used, so a change shows from the next frame.
    breathHolderVal += (breathHolderValtarget - breathHolderVal) / kBreathEasing;

    if (engine::Camera* cam = FPSCamera.Get()) {
        const engine::Vector3 angles = cam->transform()->eulerAngles();
        // The change in camera angles since the previous Update; the first one is measured from
        // the initial lastRotation.
        rotationDif = angles - lastRotation;
        lastRotation = angles;
    }

    // A rig at rest is left where the mission placed it; the motor runs only while it walks.
    engine::CharacterController* mover = motor.Get();
    // The velocity test keeps the motor running after the input is released, until it has come to
    // rest.
    if (mover && (moveInput_ != engine::Vec3::zero || mover->velocity() != engine::Vec3::zero))
        mover->SimpleMove(moveInput_ * walkSpeed * boost_);
}

void FPSController::FixedUpdate() {
    const float dt = engine::Time::deltaTime();
    // The thresholds below compare half the motor's speed: moving at 3 gives 1.5 and the slower
    // bob, and the faster bob needs more than 6.
    const float speed = motor ? engine::Vec3::Magnitude(motor->velocity()) * 0.5f : 0;
    float frequency = 0, amplitude = 1;
    if (speed > 3) {
        frequency = 1.8f;
        amplitude = 2;
    } else if (speed > 1) {
        frequency = 1;
        amplitude = 1;
    }
    const float ease = dt * kCameraEasing;
    localCameraRotationOffset =
        engine::Vec3::Lerp(localCameraRotationOffset, engine::Vec3::zero, ease);

    engine::Camera* cam = FPSCamera.Get();
    if (!cam) return;
    engine::Transform* view = cam->transform();
    const float t = engine::Time::fixedTime();
    // The vertical wave runs at twice the horizontal rate. At rest the frequency is 0, so the sine
    // is 0 and the cosine 1, and the camera settles 0.3 above localCameraPositionTemp.
    const engine::Vector3 bob{amplitude * kBobX * std::sin(t * 5 * frequency),
                              amplitude * kBobY * std::cos(t * 10 * frequency), 0};
    // Starting from the current pose smooths the jump when the speed crosses a threshold; a step
    // of 0.02 s covers 6 percent of the gap.
    view->SetLocalPosition(
        engine::Vec3::Lerp(view->localPosition(), localCameraPositionTemp + bob, ease));
    view->SetLocalRotation(engine::Quat::Slerp(
        view->localRotation(),
        engine::Quat::Euler(localCameraRotationTemp + localCameraRotationOffset), ease));
}

// The value stays in force until replaced; Update applies it again each frame and does not clear
// it.
void FPSController::Aim(engine::Vector2 d) {
    mouseDirection = d;
}

void FPSController::Move(engine::Vector3 v) {
    direction = v;
    const float length = engine::Vec3::Magnitude(v);
    // Squaring the length gives finer control at small input: 0.5 becomes 0.25, and anything above
    // 1 counts as 1. The test also avoids dividing by zero.
    if (length > 0) {
        const float scaled = std::min(1.0f, length);
        v = v / length * (scaled * scaled);
    }
    // Only the yaw of the look steers the walk.
    const float yaw = Turned()->eulerAngles().y;
    // The heading is taken at the time of the call, so turning afterwards does not bend the walk
    // until Move is called again.
    moveInput_ = engine::Quat::Euler(0, yaw, 0) * v;
}

void FPSController::Jump(bool jump) {
    jump_ = jump;
}
void FPSController::Boost(float mult) {
    boost_ = mult;
}
void FPSController::Holdbreath(float val) {
    breathHolderValtarget = val;
}
// Replaces whatever is left of the previous kick rather than adding to it.
void FPSController::Stun(float val) {
    stunY = val;
}

// The argument is the visibility wanted: true enables the GunView camera, false disables it.
void FPSController::HideGun(bool visible) {
    if (engine::Camera* cam = GunView.Get()) cam->SetEnabled(visible);
}

void FPSController::Reflect(engine::TypeBuilder<FPSController>& t) {
    t.Field("motor", &FPSController::motor)
        .Field("mouseDirection", &FPSController::mouseDirection)
        .Field("FPSCamera", &FPSController::FPSCamera)
        .Field("FPSmain", &FPSController::FPSmain)
        .Field("GunView", &FPSController::GunView)
        .Field("sensitivityXMult", &FPSController::sensitivityXMult)
        .Field("sensitivityYMult", &FPSController::sensitivityYMult)
        .Field("sensitivityX", &FPSController::sensitivityX)
        .Field("sensitivityY", &FPSController::sensitivityY)
        .Field("minimumX", &FPSController::minimumX)
        .Field("maximumX", &FPSController::maximumX)
        .Field("minimumY", &FPSController::minimumY)
        .Field("maximumY", &FPSController::maximumY)
        .Field("delayMouse", &FPSController::delayMouse)
        .Field("noiseX", &FPSController::noiseX)
        .Field("noiseY", &FPSController::noiseY)
        .Field("Noise", &FPSController::Noise)
        .Field("rotationX", &FPSController::rotationX)
        .Field("rotationY", &FPSController::rotationY)
        .Field("rotationXtemp", &FPSController::rotationXtemp)
        .Field("rotationYtemp", &FPSController::rotationYtemp)
        .Field("originalRotation", &FPSController::originalRotation)
        .Field("noisedeltaX", &FPSController::noisedeltaX)
        .Field("noisedeltaY", &FPSController::noisedeltaY)
        .Field("stunY", &FPSController::stunY)
        .Field("breathHolderValtarget", &FPSController::breathHolderValtarget)
        .Field("breathHolderVal", &FPSController::breathHolderVal)
        .Field("direction", &FPSController::direction)
        .Field("rotationDif", &FPSController::rotationDif)
        .Field("lastRotation", &FPSController::lastRotation)
        .Field("localCameraPositionTemp", &FPSController::localCameraPositionTemp)
        .Field("localCameraRotationTemp", &FPSController::localCameraRotationTemp)
        .Field("localCameraRotationOffset", &FPSController::localCameraRotationOffset)
        .Field("walkSpeed", &FPSController::walkSpeed)
        .Method("Aim", &FPSController::Aim)
        .Method("Move", &FPSController::Move)
        .Method("Jump", &FPSController::Jump)
        .Method("Boost", &FPSController::Boost)
        .Method("Holdbreath", &FPSController::Holdbreath)
        .Method("Stun", &FPSController::Stun)
        .Method("HideGun", &FPSController::HideGun)
        .Method("ApplyMissionYawLimits", &FPSController::ApplyMissionYawLimits);
}

}  // namespace game
