/*
 * Carries out component requests mostly by passing them on: name, tag and messages go to the game
 * object, delayed calls and routines to the current engine's schedulers, keyed by this component's
 * instance id. SetEnabled is the exception, as it keeps the enabled, runnable and OnEnable flags
 * in step and runs the callbacks through Engine::Guard. Scheduling and cancelling both go through
 * Engine::Current().
 */
#include "engine/runtime/component.h"

#include "engine/platform/log.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/invoke_scheduler.h"
#include "engine/runtime/routine_scheduler.h"

namespace engine {

const TypeInfo& Component::StaticType() {
    static const TypeInfo& info = detail::DefineType<Component>("Component");
    return info;
}
// Calls StaticType during static initialization, so the type is defined even if no other code asks
// for it.
[[maybe_unused]] static const TypeInfo& kRegisteredComponent = Component::StaticType();

ENGINE_REGISTER_COMPONENT(Behaviour)

const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(const std::string& tag) const { return gameObject_->CompareTag(tag); }

std::string Component::Describe() const {
    // Copes with a component that has no object yet, unlike name() and tag(), which dereference it
    // unchecked.
    return (gameObject_ ? gameObject_->Describe() : std::string("(no object)")) + " " + GetType().name;
}

void Component::SendMessage(const std::string& method) const { gameObject_->SendMessage(method, nullptr); }
void Component::SendMessage(const std::string& method, const Value& argument) const {
    gameObject_->SendMessage(method, &argument);
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject() && gameObject()->activeInHierarchy(); }

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Refreshed before the early return below, so the frame loops see the new state even when no
    // callback is due.
    if (gameObject()) RefreshRunnable();
    GameObject* go = gameObject();
    // Before Awake, or on an inactive object, only the flags change and no callback runs.
    if (!go || !go->activeInHierarchy() || !awoken_) return;
    Engine& engine = Engine::Current();
    if (enabled && !onEnableCalled_) {
        // Set before the callback, so that an OnEnable which calls SetEnabled(false) still gets
        // its matching OnDisable.
        onEnableCalled_ = true;
        engine.Guard(this, "OnEnable", [&] { OnEnable(); });
        // Start is queued only until it has run; enabling again later calls OnEnable alone.
        if (!started_) engine.QueueStart(this);
    } else if (!enabled && onEnableCalled_) {
        onEnableCalled_ = false;
        engine.Guard(this, "OnDisable", [&] { OnDisable(); });
    }
}

void Behaviour::Invoke(const std::string& method, float delay) {
    Engine& e = Engine::Current();
    // A delay of zero or less means due now: at time 10, a delay of 1.5 gives 11.5 and -2 gives
    // 10.
    e.invokes().Schedule(GetInstanceId(), method, e.time().time + (delay > 0 ? delay : 0), 0, false);
}

void Behaviour::InvokeRepeating(const std::string& method, float delay, float rate) {
    Engine& e = Engine::Current();
    // The delay sets only the first call, clamped as in Invoke; `rate` is passed on unchanged.
    e.invokes().Schedule(GetInstanceId(), method, e.time().time + (delay > 0 ? delay : 0), rate, true);
}

void Behaviour::CancelInvoke() { Engine::Current().invokes().Cancel(GetInstanceId()); }
void Behaviour::CancelInvoke(const std::string& method) { Engine::Current().invokes().Cancel(GetInstanceId(), method); }
bool Behaviour::IsInvoking(const std::string& method) const {
    return Engine::Current().invokes().IsPending(GetInstanceId(), method);
}
bool Behaviour::IsInvoking() const { return Engine::Current().invokes().IsPending(GetInstanceId()); }

RoutineHandle Behaviour::StartCoroutine(Coroutine routine) {
    Engine& e = Engine::Current();
    // Started with an empty name, so the returned handle is what singles this routine out for
    // StopCoroutine.
    return e.routines().Start(e, GetInstanceId(), std::move(routine), {});
}

RoutineHandle Behaviour::StartCoroutine(const std::string& routineName) {
    const auto* make = GetType().FindRoutine(routineName);
    if (!make) {
        LogDebug("{}: no routine '{}' to start", Describe(), routineName);
        return {};
    }
    Engine& e = Engine::Current();
    Coroutine routine;
    // The factory runs component code, hence the Guard; `routine` is declared outside the lambda
    // so that it can be moved into the scheduler afterwards.
    e.Guard(this, routineName.c_str(), [&] { routine = (*make)(*this); });
    return e.routines().Start(e, GetInstanceId(), std::move(routine), routineName);
}

void Behaviour::StopCoroutine(RoutineHandle routine) { Engine::Current().routines().Stop(routine); }
void Behaviour::StopCoroutine(const std::string& routineName) {
    Engine::Current().routines().Stop(GetInstanceId(), routineName);
}
void Behaviour::StopAllCoroutines() { Engine::Current().routines().StopAll(GetInstanceId()); }

}  // namespace engine
