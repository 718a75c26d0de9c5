#pragma once
// A state machine player over an AnimatorController asset. Rules:
//   - parameters are stored whether or not the animator is enabled; a name the controller does
//     not declare (or of the other kind) logs a debug line and does nothing;
//   - a disabled animator holds its state and pose and evaluates nothing; deactivating its object
//     puts it back in the default state at time 0 (parameters are kept);
//   - each evaluation advances the state's time, then fires at most one transition: any-state
//     transitions first, in file order, then the current state's. An any-state transition into
//     the current state (without canTransitionToSelf) keeps the state and passes over the later
//     any-state ones, so the first true condition in file order wins and two true bools do not
//     flicker; the state's own transitions are still tried;
//   - a trigger stays set until a transition that tests it fires;
//   - IsName("Run") and IsName("Base Layer.Run") both match the state Run.
// Evaluated in the engine-update phase on scaled time (AnimationModule).
#include "engine/anim/animator_controller.h"
#include "engine/runtime/assets.h"
#include "engine/runtime/component.h"

#include <string>
#include <vector>

namespace engine {

struct AnimatorStateInfo {
    std::string layerName;
    std::string shortName;
    float normalizedTime = 0;  // loops counted in the integer part
    float length = 0;          // seconds of one cycle
    float speed = 1;
    bool loop = true;
    bool IsName(const std::string& name) const {
        return !shortName.empty() && (name == shortName || name == layerName + "." + shortName);
    }
};

class Animator : public Behaviour {
    ENGINE_COMPONENT(Animator, Behaviour)
  public:
    Asset<AnimatorController> controller;
    float speed = 1;

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    // Jumps to a state (short or layer-qualified name) at time 0, without blending.
    void Play(const std::string& stateName);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer);
    bool HasParameter(const std::string& name);

    // Advances by dt seconds of scaled time and runs the transitions (AnimationModule).
    void Evaluate(float dt);

    // For the rig: the current state, its seconds of play, and the state it is blending from.
    const AnimatorController* boundController();
    int currentState() const { return state_; }
    double stateSeconds() const { return stateTime_; }
    int previousState() const { return previous_; }
    double previousSeconds() const { return previousTime_; }
    // 1 once the last transition's blend is over.
    float blendWeight() const;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Animator>& t);

  private:
    bool Bind();
    int Parameter(const std::string& name, AnimatorParameter::Kind kind, const char* operation);
    bool Holds(const AnimatorTransition& t) const;
    void Fire(const AnimatorTransition& t);
    void ResetToDefault();

    const AnimatorController* bound_ = nullptr;
    std::string boundName_;
    std::vector<char> values_;  // per parameter: bool value or trigger set
    int state_ = -1;
    double stateTime_ = 0;  // seconds in the state, at the state's speed
    int previous_ = -1;
    double previousTime_ = 0;
    float blendDuration_ = 0, blendElapsed_ = 0;
};

}  // namespace engine
