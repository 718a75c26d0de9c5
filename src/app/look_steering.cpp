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
// Share of the remaining turn asked for in one frame: the look eases, so asking for all of it
// would overshoot.
constexpr float kShare = 0.25f;
// The first frames probe with this much axis to learn its direction and strength.
constexpr float kProbe = 0.3f;
constexpr int kGrowingFrames = 8;

float Degrees(float radians) { return radians * 57.29578f; }

// Heading about the world's up axis and elevation of a direction, in degrees.
float Yaw(engine::Vector3 d) { return Degrees(std::atan2(d.x, d.z)); }
float Pitch(engine::Vector3 d) { return Degrees(std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z))); }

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
    engine::Collider* found = nullptr;
    for (engine::Collider* c : person.GetComponentsInChildren<engine::Collider>()) {
        if (found) break;
        if (c->gameObject() != &person) found = FirstCollider(*c->gameObject(), head);
    }
    return found;
}

float LookSteering::Axis::Command(float error, float angle) {
    // A learnt direction can be wrong when the view was still easing from earlier input: if the
    // error keeps growing, forget it and probe again.
    framesGrowing = hasLast && std::fabs(error) > std::fabs(lastError) + 1e-3f ? framesGrowing + 1 : 0;
    lastError = error;
    if (framesGrowing >= kGrowingFrames) {
        gain = 0;
        framesGrowing = 0;
    }
    if (hasLast && std::fabs(lastCommand) > 0.02f) {
        const float turned = Wrap(angle - lastAngle);
        const float observed = turned / lastCommand;
        // Keep the direction once learnt; the strength follows what the view does.
        if (gain == 0) {
            if (std::fabs(observed) > 1e-4f) gain = observed;
        } else if (observed * gain > 0) {
            gain = 0.7f * gain + 0.3f * observed;
        }
    }
    float command;
    if (gain == 0) {
        command = std::fabs(error) < 0.01f ? 0.f : (error > 0 ? kProbe : -kProbe);
    } else {
        command = std::clamp(kShare * error / gain, -1.f, 1.f);
    }
    lastCommand = command;
    lastAngle = angle;
    hasLast = true;
    return command;
}

LookSteering::LookSteering() : source_(engine::InputSystem::NewSource()) {
    yaw_.name = game::controls::kMouseX;
    pitch_.name = game::controls::kMouseY;
}

LookSteering::~LookSteering() { Release(); }

bool LookSteering::Step(const engine::Collider& collider) {
    engine::InputSystem& input = engine::InputSystem::Current();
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
    const float yawNow = Yaw(forward), pitchNow = Pitch(forward);
    lastError_ = {Wrap(Yaw(toTarget) - yawNow), Pitch(toTarget) - pitchNow};
    if (onTarget) {
        Release();
        return true;
    }
    input.SetVirtualAxis(yaw_.name, source_, yaw_.Command(lastError_.x, yawNow));
    input.SetVirtualAxis(pitch_.name, source_, pitch_.Command(lastError_.y, pitchNow));
    return false;
}

void LookSteering::Release() {
    engine::InputSystem& input = engine::InputSystem::Current();
    input.SetVirtualAxis(yaw_.name, source_, 0);
    input.SetVirtualAxis(pitch_.name, source_, 0);
    yaw_.hasLast = pitch_.hasLast = false;
    yaw_.lastCommand = pitch_.lastCommand = 0;
}

}  // namespace app
