#pragma once
// A state machine asset for Animator, read from content/anim/<name>.json:
//
//   { "layer": "Base Layer",                        (optional; the name IsName also accepts)
//     "parameters": { "bools": ["Run", ...], "triggers": ["panic_trig"] },
//     "defaultState": "Idle",                        (else the first state)
//     "states": [ { "name": "Idle", "pose": "idle", "length": 2, "loop": true, "speed": 1 } ],
//     "transitions": [
//       { "from": "any", "to": "Run", "when": ["Run"], "duration": 0.2, "notFrom": ["Panic"] },
//       { "from": "Run", "to": "Idle", "when": ["!Run"] },
//       { "from": "Flinch", "to": "Idle", "exitTime": 1.0 } ] }
//
// A condition "P" holds when bool P is true or trigger P is set; "!P" when bool P is false. A
// transition fires when all its conditions hold and, with an exit time, once the state's
// normalised time has reached it. `duration` is the seconds the pose blends over. An any-state
// transition with "notFrom" does not leave the states listed there (a startle that a bool which
// is still set would otherwise cut short). "pose" names a
// procedural pose of the humanoid rig (see pose_library.h); a state without one shows none.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class AssetStore;

struct AnimatorParameter {
    enum class Kind { Bool, Trigger };
    std::string name;
    Kind kind = Kind::Bool;
};

struct AnimatorCondition {
    int parameter = -1;
    bool expected = true;  // bools: the value that holds; triggers: always true
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    std::optional<float> exitTime;
    float duration = 0;
    bool canTransitionToSelf = false;  // any-state transitions only
    std::vector<int> notFrom;          // any-state transitions only: states it does not leave
};

struct AnimatorStateDef {
    std::string name;
    std::string pose;
    float length = 1;  // seconds of one cycle at speed 1
    bool loop = true;
    float speed = 1;
};

class AnimatorController {
  public:
    std::string assetName;
    std::string layerName = "Base Layer";
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorStateDef> states;
    std::vector<AnimatorTransition> transitions;  // any-state ones first, each group in file order
    int defaultState = 0;

    int FindState(const std::string& name) const;
    int FindParameter(const std::string& name) const;

    // Parses the JSON text; throws std::runtime_error with a readable reason.
    static std::unique_ptr<AnimatorController> Parse(const std::string& text,
                                                     const std::string& name);
    // Reads content/anim/<name>.json. A missing or broken file logs an error and gives null.
    static std::unique_ptr<AnimatorController> Load(AssetStore& store, const std::string& name);
};

}  // namespace engine
