/*
 * Waits for the first LateUpdate, looks for the target under the briefing's level object, works
 * out a camera pose from the head position and the target's facing, and renders by hand. The
 * static FindTarget does the search without touching the camera or the taken_ flag, so it can be
 * called at any time.
 */
#include "mission/target_portrait.h"

#include "core/tags.h"
#include "engine/anim/humanoid_rig.h"
#include "engine/physics/collider.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/transform.h"
#include "mission/mission_briefing_script.h"

#include <optional>

namespace game {

ENGINE_REGISTER_COMPONENT(TargetPortrait)

namespace {

// The tag search is not limited to one level, so the parent test drops matches that stand outside
// it. The first match in search order wins.
engine::GameObject* FirstTagged(engine::GameObject* level, const char* tag) {
    for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag(tag))
        if (go->transform()->IsChildOf(level->transform())) return go;
    return nullptr;
}

// Where the person's head is: its head bone, else its head collider.
std::optional<engine::Vector3> HeadOf(engine::GameObject* person) {
    // A rig without a head bone does not end the search; it falls through to the centre of the box
    // collider.
    if (auto* rig = person->GetComponent<engine::HumanoidRig>())
        if (engine::Transform* head = rig->Bone(engine::HumanBone::Head)) return head->position();
    if (auto* box = person->GetComponent<engine::BoxCollider>()) return box->bounds().center;
    return std::nullopt;
}

}  // namespace

engine::GameObject* TargetPortrait::FindTarget(engine::GameObject* level) {
    if (!level) return nullptr;
    if (engine::GameObject* target = FirstTagged(level, tags::kFloor)) return target;
    return FirstTagged(level, tags::kCriminal);
}

void TargetPortrait::LateUpdate() {
    if (taken_) return;
    // Set before the lookups, so a missing level, target, head or camera ends the attempt instead
    // of logging every frame.
    taken_ = true;
    mission_briefing_script* setup = mission_briefing_script::instance.Get();
    engine::GameObject* target = FindTarget(setup ? setup->mylevel.Get() : nullptr);
    if (!target) {
        engine::LogDebug("TargetPortrait: the level has no target to show");
        return;
    }
    const std::optional<engine::Vector3> head = HeadOf(target);
    auto* camera = GetComponent<engine::Camera>();
    if (!head || !camera) {
        engine::LogWarn("TargetPortrait: no head on '{}' or no camera on '{}'", target->name(),
                        name());
        return;
    }
    const engine::Vector3 up = engine::Vec3::up;
    const engine::Vector3 look = *head - up * lookDrop;
    // With the default offsets and an upright target whose head is at height 1.70, look is at 1.67
    // and the eye at 1.73, 1.45 in front, so the camera looks slightly down at the face.
    const engine::Vector3 eye = look + target->transform()->forward() * distance + up * lift;
    transform()->SetPositionAndRotation(eye, engine::Quat::LookRotation(look - eye, up));
    camera->Render();
}

}  // namespace game
