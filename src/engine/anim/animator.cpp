/*
 * Plays a controller's state machine: it keeps the current state, the state being blended from and
 * one value per parameter. Nearly everything goes through Bind, which loads the controller on
 * first use and again when its name changes. Game code sets parameters at any time; Evaluate later
 * advances the clocks, asks Holds about each candidate transition and lets Fire make the switch.
 * States and parameters are held as indices into the bound controller, so they mean nothing for
 * another one.
 */
#include "engine/anim/animator.h"

#include "engine/runtime/active_set.h"
#include "engine/platform/log.h"
#include "engine/runtime/game_object.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER_COMPONENT(Animator)

void Animator::Reflect(TypeBuilder<Animator>& t) {
    t.Field("controller", &Animator::controller).Field("speed", &Animator::speed);
}

void Animator::OnEnable() {
    ActiveSet<Animator>::Add(this);
}

void Animator::OnDisable() {
    ActiveSet<Animator>::Remove(this);
    // Tells a deactivated object, which starts over, from a component that was merely disabled,
    // which keeps its place.
    if (!gameObject()->activeInHierarchy()) ResetToDefault();
}

bool Animator::Bind() {
    if (bound_ && boundName_ == controller.name) return true;
    // A name that failed to load is neither tried nor logged again until the name changes. An
    // empty name gets past this test but stays silent below.
    if (!bound_ && boundName_ == controller.name && !controller.name.empty())
        return false;  // failed before
    boundName_ = controller.name;
    bound_ = controller.Get();
    if (!bound_) {
        if (!controller.name.empty())
            LogError("{}: controller '{}' could not be loaded", Describe(), controller.name);
        return false;
    }
    // Indices belong to one controller, so a new one starts with every bool false and every
    // trigger unset.
    values_.assign(bound_->parameters.size(), 0);
    ResetToDefault();
    return true;
}

// Binding can reset the state, so call this before reading currentState() or the times.
const AnimatorController* Animator::boundController() {
    return Bind() ? bound_ : nullptr;
}

void Animator::ResetToDefault() {
    if (!bound_) return;
    state_ = bound_->defaultState;
    stateTime_ = 0;
    previous_ = -1;
    previousTime_ = 0;
    blendDuration_ = blendElapsed_ = 0;
}

// Gives the index into values_, or -1 when there is no controller, no such name or a parameter of
// the other kind; callers then do nothing or report false.
int Animator::Parameter(const std::string& name, AnimatorParameter::Kind kind,
                        const char* operation) {
    if (!Bind()) {
        LogDebug("{}: {}(\"{}\") with no controller", Describe(), operation, name);
        return -1;
    }
    const int i = bound_->FindParameter(name);
    if (i < 0 || bound_->parameters[static_cast<size_t>(i)].kind != kind) {
        LogDebug("{}: {}: parameter '{}' does not exist in controller '{}'", Describe(), operation,
                 name, bound_->assetName);
        return -1;
    }
    return i;
}

bool Animator::HasParameter(const std::string& name) {
    return Bind() && bound_->FindParameter(name) >= 0;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (int i = Parameter(name, AnimatorParameter::Kind::Bool, "SetBool"); i >= 0)
        values_[static_cast<size_t>(i)] = value;
}

bool Animator::GetBool(const std::string& name) {
    const int i = Parameter(name, AnimatorParameter::Kind::Bool, "GetBool");
    return i >= 0 && values_[static_cast<size_t>(i)];
}

void Animator::SetTrigger(const std::string& name) {
    if (int i = Parameter(name, AnimatorParameter::Kind::Trigger, "SetTrigger"); i >= 0)
        values_[static_cast<size_t>(i)] = 1;
}

void Animator::ResetTrigger(const std::string& name) {
    if (int i = Parameter(name, AnimatorParameter::Kind::Trigger, "ResetTrigger"); i >= 0)
        values_[static_cast<size_t>(i)] = 0;
}

void Animator::Play(const std::string& stateName) {
    if (!Bind()) return;
    const int s = bound_->FindState(stateName);
    if (s < 0) {
        LogDebug("{}: Play: state '{}' does not exist in controller '{}'", Describe(), stateName,
                 bound_->assetName);
        return;
    }
    state_ = s;
    stateTime_ = 0;
    // Dropping the previous state ends a running blend, so blendWeight() gives 1 at once.
    previous_ = -1;
    blendDuration_ = blendElapsed_ = 0;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) {
    AnimatorStateInfo info;
    if (layer != 0) LogDebug("{}: layer {} does not exist; reporting layer 0", Describe(), layer);
    // The default info has an empty short name, so IsName is false for every name.
    if (!Bind() || state_ < 0) return info;
    const AnimatorStateDef& s = bound_->states[static_cast<size_t>(state_)];
    info.layerName = bound_->layerName;
    info.shortName = s.name;
    info.length = s.length;
    info.speed = s.speed;
    info.loop = s.loop;
    info.normalizedTime = static_cast<float>(stateTime_ / s.length);
    return info;
}

// The share of the current state in the blend: 0.05 s into a 0.2 s blend gives 0.25. A zero
// duration is caught before the division.
float Animator::blendWeight() const {
    if (previous_ < 0 || blendDuration_ <= 0) return 1;
    return blendElapsed_ >= blendDuration_ ? 1 : blendElapsed_ / blendDuration_;
}

bool Animator::Holds(const AnimatorTransition& t) const {
    if (t.exitTime) {
        const AnimatorStateDef& s = bound_->states[static_cast<size_t>(state_)];
        // Exit time counts in state lengths: 0.9 in a state of 0.5 s holds from 0.45 s on, and
        // stays true through later loops.
        if (stateTime_ / s.length < *t.exitTime) return false;
    }
    for (const AnimatorCondition& c : t.conditions)
        if (static_cast<bool>(values_[static_cast<size_t>(c.parameter)]) != c.expected)
            return false;
    return true;
}

void Animator::Fire(const AnimatorTransition& t) {
    // Only the triggers this transition tests are used up; others stay set for a later one.
    for (const AnimatorCondition& c : t.conditions)
        if (bound_->parameters[static_cast<size_t>(c.parameter)].kind ==
            AnimatorParameter::Kind::Trigger)
            values_[static_cast<size_t>(c.parameter)] = 0;
    // The old state must be saved before state_ changes. A blend still running is cut short, as
    // only one previous state is kept.
    previous_ = state_;
    previousTime_ = stateTime_;
    state_ = t.to;
    stateTime_ = 0;
    blendDuration_ = t.duration;
    blendElapsed_ = 0;
}

void Animator::Evaluate(float dt) {
    if (!Bind() || state_ < 0) return;
    // The blend runs on the animator's speed alone, the clocks on the state's speed too. With dt
    // 0.02, speed 2 and a state speed of 0.5, the blend gains 0.04 s and the state 0.02 s.
    const float step = dt * speed;
    stateTime_ += static_cast<double>(step) * bound_->states[static_cast<size_t>(state_)].speed;
    if (previous_ >= 0) {
        previousTime_ +=
            static_cast<double>(step) * bound_->states[static_cast<size_t>(previous_)].speed;
        blendElapsed_ += step;
    }
    bool anyDone = false;
    for (const AnimatorTransition& t : bound_->transitions) {
        const bool fromAny = t.from == AnimatorTransition::kAnyState;
        if (fromAny ? anyDone : t.from != state_) continue;
        if (fromAny && std::find(t.notFrom.begin(), t.notFrom.end(), state_) != t.notFrom.end())
            continue;
        if (!Holds(t)) continue;
        if (fromAny && t.to == state_ && !t.canTransitionToSelf) {
            // Fire is not called here, so a trigger tested by this transition stays set.
            anyDone = true;  // the state asked for is the one playing: later any-state ones wait
            continue;
        }
        Fire(t);
        // Stopping here keeps it to one transition per evaluation; the new state first gains time
        // in the next.
        return;
    }
}

}  // namespace engine
