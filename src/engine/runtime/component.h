#pragma once
// Components live on game objects. Behaviour adds `enabled` and the life cycle the engine calls;
// game components derive from it and override what they need.
#include "engine/runtime/coroutine.h"
#include "engine/runtime/object.h"
#include "engine/runtime/type_info.h"

#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
public:
    using Super = void;
    using Reflected = Component;
    static const TypeInfo& StaticType();
    virtual const TypeInfo& GetType() const { return StaticType(); }

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const { return transform_; }
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;
    std::string Describe() const override;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // Calls a method by name on every component of this object; a missing method does nothing.
    void SendMessage(const std::string& method) const;
    void SendMessage(const std::string& method, const Value& argument) const;

private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;  // the object's, kept here for the hot paths
};

class Behaviour : public Component {
    ENGINE_COMPONENT(Behaviour, Component)
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy.
    bool isActiveAndEnabled() const;
    // Started, enabled and active: the frame's update passes call it.
    bool IsRunnable() const;

    // Life cycle. See the frame order in engine.h.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}

    // Delayed calls by method name, on scaled time.
    void Invoke(const std::string& method, float delay);
    void InvokeRepeating(const std::string& method, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(const std::string& method);
    bool IsInvoking(const std::string& method) const;
    bool IsInvoking() const;

    // Routines. The first part runs at once, up to the first wait.
    RoutineHandle StartCoroutine(Coroutine routine);
    RoutineHandle StartCoroutine(const std::string& routineName);
    void StopCoroutine(RoutineHandle routine);
    void StopCoroutine(const std::string& routineName);
    void StopAllCoroutines();

private:
    friend class GameObject;
    friend class Engine;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool onEnableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool runnable_ = false;        // started, enabled and active: kept current for the frame loops
    void RefreshRunnable();
};

}  // namespace engine

#include "engine/runtime/game_object.h"

namespace engine {
inline bool Behaviour::IsRunnable() const { return runnable_; }
inline void Behaviour::RefreshRunnable() { runnable_ = started_ && enabled_ && gameObject()->activeInHierarchy(); }
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
}  // namespace engine

namespace engine {
template <class T>
TypeBuilder<T>& TypeBuilder<T>::Routine(const char* name, Coroutine (T::*method)()) {
    info_.routines[name] = [method](Component& c) { return (static_cast<T&>(c).*method)(); };
    return *this;
}
}  // namespace engine
