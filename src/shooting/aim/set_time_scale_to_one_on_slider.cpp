/*
 * On the frame a touch begins, casts a ray through it from the main camera and sets the time scale
 * to 1 if the nearest collider's object has the slider's name.
 */
#include "shooting/aim/set_time_scale_to_one_on_slider.h"

#include "core/scene_names.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/runtime/time.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SetTimeScaleToOneOnSlider)

void SetTimeScaleToOneOnSlider::Update() {
    if (engine::Input::touchCount() == 0) return;
    // Only touch 0 is looked at, so a second finger landing on the object changes nothing.
    const engine::Touch touch = engine::Input::GetTouch(0);
    if (touch.phase != engine::TouchPhase::Began) return;
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    const engine::Ray ray = cam->ScreenPointToRay(touch.position);
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray.origin, ray.direction, engine::Physics::Infinity, hit))
        return;
    if (hit.collider && hit.collider->gameObject()->name() == names::kSlider)
        engine::Time::SetTimeScale(1);
}

}  // namespace game
