#pragma once
// Procedural poses of the humanoid rig, by a generic name. A pose is a rotation per bone relative
// to the rest pose (Euler degrees, engine order) and an offset of the hips in metres. Cycles
// (walk, run, ...) repeat every `cycleSeconds`; one-shot poses (fall, kneel, ...) run once over
// it and hold their end.
//
// Names: idle, walk, run, sprint, jog, sneak, crouch, crouch_walk, aim, fire, aim_walk, aim_run,
// fall, lie, die, hands_up, sit, kneel, pray, talk, phone, wave, nervous, drunk, rub, pick,
// typing, climb, shake_hands, drive, bark, point, victim.
#include "engine/anim/humanoid_bones.h"
#include "engine/runtime/math.h"

#include <array>
#include <string>
#include <vector>

namespace engine {

struct Pose {
    std::array<Vector3, kHumanBoneCount> euler{};  // degrees, relative to rest
    Vector3 hipsOffset{0, 0, 0};
    Vector3& operator[](HumanBone b) { return euler[static_cast<size_t>(b)]; }
    const Vector3& operator[](HumanBone b) const { return euler[static_cast<size_t>(b)]; }
};

class PoseLibrary {
  public:
    static bool Has(const std::string& name);
    static std::vector<std::string> Names();
    // The pose at `seconds` into a state whose cycle lasts `cycleSeconds`. Unknown names give idle.
    static Pose Evaluate(const std::string& name, double seconds, float cycleSeconds);
};

}  // namespace engine
