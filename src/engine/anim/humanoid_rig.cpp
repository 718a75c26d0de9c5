/*
 * Turns the current state of an animator into rotations of a person's bones. Apply evaluates the
 * state's pose, mixes in the previous state's while a blend runs, and hands the result to
 * ApplyPose, which sets each bone relative to its rest. Whichever of Bone and ApplyPose comes
 * first triggers Bind, so the pose the model stands in at that moment becomes the rest pose.
 */
#include "engine/anim/humanoid_rig.h"

#include "engine/anim/animator.h"
#include "engine/runtime/active_set.h"
#include "engine/runtime/transform.h"

#include <cstring>
#include <functional>

namespace engine {

ENGINE_REGISTER_COMPONENT(HumanoidRig)

void HumanoidRig::Reflect(TypeBuilder<HumanoidRig>& t) {
    t.Field("animator", &HumanoidRig::animator);
}

void HumanoidRig::OnEnable() {
    ActiveSet<HumanoidRig>::Add(this);
}
void HumanoidRig::OnDisable() {
    ActiveSet<HumanoidRig>::Remove(this);
}

// Searches depth first: a child is tested before its own subtree, and that subtree before the next
// sibling, so the first match in that order wins. A bone not found stays null and is not looked
// for again, because bound_ is never cleared.
void HumanoidRig::Bind() {
    bound_ = true;
    std::function<Transform*(Transform*, std::string_view)> find =
        [&](Transform* t, std::string_view name) -> Transform* {
        for (Transform* child : t->children()) {
            if (child->gameObject()->name() == name) return child;
            if (Transform* deeper = find(child, name)) return deeper;
        }
        return nullptr;
    };
    for (size_t i = 0; i < kHumanBoneCount; ++i) {
        BoneSlot& slot = bones_[i];
        Transform* bone = find(transform(), kHumanBoneNames[i]);
        slot.bone = bone;
        if (bone) {
            slot.restRotation = bone->localRotation();
            slot.restPosition = bone->localPosition();
        }
    }
}

Transform* HumanoidRig::Bone(HumanBone bone) {
    if (!bound_) Bind();
    return bones_[static_cast<size_t>(bone)].bone.Get();
}

void HumanoidRig::ApplyPose(const Pose& pose) {
    if (!bound_) Bind();
    for (size_t i = 0; i < kHumanBoneCount; ++i) {
        Transform* bone = bones_[i].bone.Get();
        if (!bone) continue;
        BoneSlot& slot = bones_[i];
        // Bit for bit the same angles give the same rotation, so it is kept, not made again.
        const bool turns = !slot.turned || std::memcmp(&slot.lastEuler, &pose.euler[i], sizeof(Vector3)) != 0;
        if (turns) {
            slot.turned = true;
            slot.lastEuler = pose.euler[i];
            // The rest rotation stands on the left, so the pose angles turn the bone about its own
            // rest axes.
            slot.lastRotation = slot.restRotation * Quat::Euler(pose.euler[i]);
        }
        // A bone still at the rotation this rig gave it is left as it is: setting the same again
        // would only mark its subtree as moved.
        const Quaternion now = bone->localRotation();
        if (turns || !slot.placed || std::memcmp(&now, &slot.placedRotation, sizeof(Quaternion)) != 0) {
            bone->SetLocalRotation(slot.lastRotation);
            slot.placed = true;
            // Read back rather than copied from lastRotation: the next comparison must be against
            // what the transform really holds.
            slot.placedRotation = bone->localRotation();
        }
        if (static_cast<HumanBone>(i) == HumanBone::Hips)
            bone->SetLocalPosition(bones_[i].restPosition + pose.hipsOffset);
    }
}

void HumanoidRig::Apply() {
    Animator* a = animator.Get();
    if (!a) a = GetComponent<Animator>();
    if (!a || !a->isActiveAndEnabled()) return;
    const AnimatorController* c = a->boundController();
    if (!c || a->currentState() < 0) return;
    const AnimatorStateDef& now = c->states[static_cast<size_t>(a->currentState())];
    if (now.pose.empty()) return;
    Pose pose = PoseLibrary::Evaluate(now.pose, a->stateSeconds(), now.length);
    const float w = a->blendWeight();
    if (w < 1 && a->previousState() >= 0) {
        const AnimatorStateDef& before = c->states[static_cast<size_t>(a->previousState())];
        if (!before.pose.empty()) {
            const Pose from =
                PoseLibrary::Evaluate(before.pose, a->previousSeconds(), before.length);
            // Blends as quaternions, then returns to angles because Pose stores those. The weight
            // is the current state's share: 0.25 leaves the bone a quarter of the way from the old
            // pose.
            for (size_t i = 0; i < kHumanBoneCount; ++i)
                pose.euler[i] = Quat::EulerAngles(
                    Quat::Slerp(Quat::Euler(from.euler[i]), Quat::Euler(pose.euler[i]), w));
            pose.hipsOffset = Vec3::Lerp(from.hipsOffset, pose.hipsOffset, w);
        }
    }
    ApplyPose(pose);
}

}  // namespace engine
