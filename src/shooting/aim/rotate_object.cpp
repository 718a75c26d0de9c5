/*
 * Two turns add up in each Update: one from dragging the pointer and a slow one that runs by
 * itself. Whether a drag is on is decided once, by a ray cast at the moment of the press, and then
 * holds until the button is released, so the pointer may leave the model meanwhile.
 */
#include "shooting/aim/rotate_object.h"

#include "core/touch_controls.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/runtime/by_name.h"
#include "engine/runtime/time.h"
#include "engine/runtime/transform.h"

#include <optional>

namespace game {

ENGINE_REGISTER_COMPONENT(rotate_object)

namespace {

// Class-wide flags of the earlier menu set that hold the spin.
constexpr const char* kHoldFlags[] = {"follow_camera.temp", "follow_camera.rot_gun"};

// The flags are looked up by name at run time; one that is absent or not a bool counts as off.
bool SpinHeld() {
    for (const char* name : kHoldFlags) {
        const std::optional<engine::Value> v = engine::by_name::StaticValue(name);
        if (const bool* on = v ? v->As<bool>() : nullptr; on && *on) return true;
    }
    return false;
}

}  // namespace

bool rotate_object::PressedOnSelf() const {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return false;
    const engine::Vector3 p = engine::Input::mousePosition();
    const engine::Ray ray = cam->ScreenPointToRay({p.x, p.y});
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray.origin, ray.direction, engine::Physics::Infinity, hit))
        return false;
    // The nearest collider must be on this object or below it, so something in front of the model
    // blocks the press.
    return hit.transform && (hit.transform == transform() || hit.transform->IsChildOf(transform()));
}

void rotate_object::Update() {
    if (engine::Input::GetMouseButtonDown(0)) dragging_ = PressedOnSelf();
    if (!engine::Input::GetMouseButton(0)) dragging_ = false;
    // The axis value is used without frame time: a reading of 2 at rotSpeed 5 turns the model by
    // -10 degrees. The spin below does use it, giving 0.2 degrees for a 0.02 second frame.
    if (dragging_)
        transform()->Rotate(engine::Vec3::up,
                            -(engine::Input::GetAxis(controls::kMouseX) * rotSpeed),
                            engine::Space::World);
    if (!SpinHeld())
        transform()->Rotate(engine::Vec3::up, kSpinSpeed * engine::Time::deltaTime(),
                            engine::Space::Self);
}

}  // namespace game
