#pragma once
// The bones of a humanoid, by the names the people's objects give them. The rig finds each by
// name anywhere under its object; a missing bone is skipped. The rest pose is standing straight
// with the arms hanging at the sides, every bone's local rotation whatever the model gives it;
// poses are rotations relative to that rest.
#include <array>
#include <string_view>

namespace engine {

enum class HumanBone {
    Hips,
    Spine,
    Chest,
    Neck,
    Head,
    LeftUpperArm,
    LeftLowerArm,
    LeftHand,
    RightUpperArm,
    RightLowerArm,
    RightHand,
    LeftUpperLeg,
    LeftLowerLeg,
    LeftFoot,
    RightUpperLeg,
    RightLowerLeg,
    RightFoot,
    Count
};

inline constexpr size_t kHumanBoneCount = static_cast<size_t>(HumanBone::Count);

inline constexpr std::array<std::string_view, kHumanBoneCount> kHumanBoneNames = {
    "Hips",         "Spine",    "Chest",         "Neck",          "Head",      "LeftUpperArm",
    "LeftLowerArm", "LeftHand", "RightUpperArm", "RightLowerArm", "RightHand", "LeftUpperLeg",
    "LeftLowerLeg", "LeftFoot", "RightUpperLeg", "RightLowerLeg", "RightFoot",
};

}  // namespace engine
