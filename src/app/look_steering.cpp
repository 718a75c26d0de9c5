#include "app/look_steering.h"

#include "core/touch_controls.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/runtime/game_object.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

constexpr float kRayLength = 1500;
// The first pulse, before anything is known of an axis.
constexpr float kProbe = 0.2f;
// Share of the remaining turn a pulse asks for: a little short, so that a noisy gain never
// overshoots far.
constexpr float kShare = 0.8f;
// The view counts as settled after this many frames turning less than kStillDegrees, or after
// kMostSettleFrames whatever the sway does.
constexpr int kStillFramesNeeded = 2;
constexpr float kStillDegrees = 0.02f;
constexpr int kMostSettleFrames = 30;

float Degrees(float radians) { return radians * 57.29578f; }

// Heading about the world's up axis and elevation of a direction, in degrees.
float Yaw(engine::Vector3 d) { return Degrees(std::atan2(d.x, d.z)); }
float Pitch(engine::Vector3 d) { return Degrees(std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z))); }

engine::Vector3 Direction(float yawDegrees, float pitchDegrees) {
    const float yaw = yawDegrees / 57.29578f, pitch = pitchDegrees / 57.29578f;
    return {std::cos(pitch) * std::sin(yaw), std::sin(pitch), std::cos(pitch) * std::cos(yaw)};
}

float Wrap(float degrees) {
    while (degrees > 180) degrees -= 360;
    while (degrees < -180) degrees += 360;
    return degrees;
}

engine::Collider* FirstCollider(engine::GameObject& go, bool head) {
    for (engine::Collider* c : go.GetComponents<engine::Collider>()) {
        if (c->isTrigger || !c->enabled()) continue;
        const bool isHead = c->kind() != engine::ColliderKind::Capsule;
        if (isHead == head) return c;
    }
    return nullptr;
}

}  // namespace

engine::Collider* AimCollider(engine::GameObject& person, bool head) {
    if (engine::Collider* own = FirstCollider(person, head)) return own;
    for (engine::Collider* c : person.GetComponentsInChildren<engine::Collider>())
        if (c->gameObject() != &person)
            if (engine::Collider* found = FirstCollider(*c->gameObject(), head)) return found;
    return nullptr;
}

float LookSteering::Axis::Pulse(float error, float angle) {
    pulseFrom = angle;
    if (std::fabs(error) < 0.01f)
        command = 0;
    else if (gain == 0)
        command = error > 0 ? kProbe : -kProbe;
    else
        command = std::clamp(kShare * error / gain, -1.f, 1.f);
    return command;
}

void LookSteering::Axis::Learn(float angle) {
    if (std::fabs(command) < 0.02f) return;
    const float turned = Wrap(angle - pulseFrom);
    if (std::fabs(turned) < 1e-3f) return;  // a limit or a lock held the view: keep what we knew
    const float observed = turned / command;
    gain = gain == 0 || observed * gain < 0 ? observed : 0.5f * gain + 0.5f * observed;
}

LookSteering::LookSteering() : source_(engine::InputSystem::NewSource()) {
    yaw_.name = game::controls::kMouseX;
    pitch_.name = game::controls::kMouseY;
}

LookSteering::~LookSteering() { Release(); }

void LookSteering::SetAxes(float yaw, float pitch) {
    engine::InputSystem& input = engine::InputSystem::Current();
    input.SetVirtualAxis(yaw_.name, source_, yaw);
    input.SetVirtualAxis(pitch_.name, source_, pitch);
}

bool LookSteering::Step(const engine::Collider& collider) {
    const engine::Camera* view = engine::Camera::main();
    if (!view) {
        Release();
        return false;
    }
    const engine::Vector3 eye = view->transform()->position();
    const engine::Vector3 forward = view->transform()->forward();
    engine::RaycastHit hit;
    const bool onTarget = engine::Physics::Raycast(eye, forward, kRayLength, hit) && hit.collider == &collider;

    const engine::Vector3 toTarget = collider.bounds().center - eye;
    const engine::Vector2 angles{Yaw(forward), Pitch(forward)};
    lastError_ = {Wrap(Yaw(toTarget) - angles.x), Pitch(toTarget) - angles.y};
    const engine::Vector2 turnPerFrame = hasLastFrame_ ? engine::Vector2{Wrap(angles.x - lastFrameAngles_.x),
                                                                         angles.y - lastFrameAngles_.y}
                                                       : engine::Vector2{0, 0};
    const engine::Vector3 targetCentre = collider.bounds().center;
    const engine::Vector3 targetPerFrame = hasLastFrame_ ? targetCentre - lastTargetCentre_ : engine::Vector3(0);
    const bool knowsMotion = hasLastFrame_;
    lastFrameAngles_ = angles;
    lastTargetCentre_ = targetCentre;
    hasLastFrame_ = true;
    // On the target is not enough while the view still eases or sways across it, or the target
    // walks out of it: the shot comes a frame or two later, so the view turning as it turns now
    // must still be on the target moving as it moves now. (A ray from an eye moved back by the
    // target's motion meets the target where it will be.)
    auto staysOn = [&](float frames) {
        const engine::Vector2 ahead = angles + turnPerFrame * frames;
        engine::RaycastHit later;
        return engine::Physics::Raycast(eye - targetPerFrame * frames, Direction(ahead.x, ahead.y), kRayLength, later) &&
               later.collider == &collider;
    };
    if (onTarget && knowsMotion && staysOn(1) && staysOn(2) && staysOn(3)) {
        Release();
        return true;
    }
    if (onTarget) {
        SetAxes(0, 0);  // let it settle on the target
        settling_ = false;
        return false;
    }
    if (settling_) {
        const float moved = std::max(std::fabs(Wrap(angles.x - lastAngles_.x)), std::fabs(angles.y - lastAngles_.y));
        stillFrames_ = moved < kStillDegrees ? stillFrames_ + 1 : 0;
        lastAngles_ = angles;
        if (++settleFrames_ < kMostSettleFrames && stillFrames_ < kStillFramesNeeded) {
            SetAxes(0, 0);
            return false;
        }
        yaw_.Learn(angles.x);
        pitch_.Learn(angles.y);
        settling_ = false;
    }
    SetAxes(yaw_.Pulse(lastError_.x, angles.x), pitch_.Pulse(lastError_.y, angles.y));
    settling_ = true;
    settleFrames_ = stillFrames_ = 0;
    lastAngles_ = angles;
    return false;
}

void LookSteering::Release() {
    SetAxes(0, 0);
    settling_ = false;
}

}  // namespace app
