/*
 * Places the camera once in Start, then eases it towards an offset from the target in each
 * LateUpdate.
 */
#include "mission/briefing_cam_work.h"

#include "core/scene_names.h"
#include "engine/runtime/time.h"
#include "mission/mission_briefing_script.h"

namespace game {

ENGINE_REGISTER_COMPONENT(briefing_cam_work)

void briefing_cam_work::Start() {
    if (main_cam) return;
    // The briefing script's instance and its level object must exist by now, unless main_cam is
    // set.
    engine::Transform& level = *mission_briefing_script::instance->mylevel->transform();
    engine::Transform* start = level.GetChild(names::kBriefingCameraStartChild);
    engine::Transform* followed = level.GetChild(names::kBriefingCameraTargetChild);
    if (!start || !followed) {
        throw engine::MissingReference(
            "the level object '" + level.name() +
            "' lacks the briefing camera's start (child 0) or target (child 1)");
    }
    transform()->SetPosition(start->position());
    target = followed;
}

void briefing_cam_work::LateUpdate() {
    if (!target) return;  // nothing to follow
    const engine::Transform& t = *target;
    // The offset is in the target's own space, so the camera swings round as the target turns.
    const engine::Vector3 wanted =
        t.TransformPoint({0, height, followBehind ? -distance : distance});
    engine::Transform& self = *transform();
    const float dt = engine::Time::deltaTime();
    // Covers a share of the remaining way: damping 5 at 0.02 s gives a tenth.
    self.SetPosition(engine::Vec3::Lerp(self.position(), wanted, damping * dt));
    // Uses the position just set, so the aim matches this frame's move.
    const engine::Quaternion look =
        engine::Quat::LookRotation(t.position() - self.position(), t.up());
    self.SetRotation(
        smoothRotation ? engine::Quat::Slerp(self.rotation(), look, rotationDamping * dt) : look);
}

}  // namespace game
