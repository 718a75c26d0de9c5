#pragma once
// Shows an animator's state on a humanoid's bones: each state's "pose" names a procedural pose
// (pose_library.h), blended from the previous state's over the transition's duration. Bones are
// found by the names in humanoid_bones.h anywhere under this object, once; their local pose at
// that moment is the rest pose the poses are relative to. While the animator is disabled (or
// its state has no pose) the rig leaves the bones as they are, so the pose holds.
#include "engine/anim/humanoid_bones.h"
#include "engine/anim/pose_library.h"
#include "engine/runtime/component.h"

#include <array>

namespace engine {

class Animator;

class HumanoidRig : public Behaviour {
    ENGINE_COMPONENT(HumanoidRig, Behaviour)
  public:
    Ref<Animator> animator;  // empty: the Animator on this object

    // Poses the bones from the animator (AnimationModule, after the animators).
    void Apply();
    // The bone's transform, or null when the model has no such bone.
    Transform* Bone(HumanBone bone);
    // Puts a pose on the bones directly.
    void ApplyPose(const Pose& pose);

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<HumanoidRig>& t);

  private:
    void Bind();
    struct BoneSlot {
        Ref<Transform> bone;
        Quaternion restRotation{1, 0, 0, 0};
        Vector3 restPosition{0, 0, 0};
        // The last pose angles and the bone's rotation they make (turned from its rest): a bone
        // a pose holds still is not turned from angles into a rotation again every frame.
        bool turned = false;
        Vector3 lastEuler{0, 0, 0};
        Quaternion lastRotation{1, 0, 0, 0};
        // The rotation the bone was last given (normalised), while nothing else has turned it.
        bool placed = false;
        Quaternion placedRotation{1, 0, 0, 0};
    };
    std::array<BoneSlot, kHumanBoneCount> bones_{};
    bool bound_ = false;
};

}  // namespace engine
