#pragma once
// A game object: name, tag, layer, activeSelf, one Transform and an ordered list of components.
#include "engine/runtime/object.h"
#include "engine/runtime/type_info.h"
#include "engine/runtime/value.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;
class Behaviour;
class Transform;
class Scene;
struct TypeInfo;

class GameObject final : public Object {
public:
    // Creates an active root object in the active scene.
    static GameObject* Create(const std::string& name = "GameObject");
    // Creates an object outside any scene, for loaders and templates; it stays inert until
    // placed in a scene.
    static std::unique_ptr<GameObject> CreateDetached(const std::string& name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag);
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    // Marked for destruction (it is still found and valid until the end of the frame).
    bool IsDestroyPending() const { return destroyPending_; }

    const std::vector<Component*>& Components() const { return componentView_; }
    Component* AddComponent(const TypeInfo& type);
    template <class T>
    T* AddComponent() {
        return static_cast<T*>(AddComponent(T::StaticType()));
    }
    Component* GetComponent(const TypeInfo& type) const;
    template <class T>
    T* GetComponent() const {
        for (Component* c : componentView_)
            if (T* t = As<T>(c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (Component* c : componentView_)
            if (T* t = As<T>(c)) out.push_back(t);
        return out;
    }
    // The component as a T, or null. Reflected types are told by their TypeInfo, which costs a
    // few pointer steps where dynamic_cast compares type names; interfaces need dynamic_cast.
    template <class T, class C>
    static T* As(C* c) {
        if constexpr (ReflectedType<T>) return c->GetType().IsA(T::StaticType()) ? static_cast<T*>(c) : nullptr;
        else return dynamic_cast<T*>(c);
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitTree(includeInactive, [&](const GameObject& go) {
            found = go.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitTree(includeInactive, [&](const GameObject& go) {
            for (T* t : go.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    template <class T>
    T* GetComponentInParent() const;

    // Calls the method on every component that has it; a missing method does nothing.
    void SendMessage(const std::string& method, const Value* argument = nullptr);

    std::string Describe() const override { return "'" + name_ + "'"; }

    // Finding, over the loaded scenes (active objects only).
    static GameObject* Find(const std::string& nameOrPath);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

private:
    friend class Scene;
    friend class Engine;
    friend class Transform;
    friend class SceneLoader;
    friend class Instantiator;
    friend class SceneList;
    GameObject(const std::string& name);

    // Depth-first, this object first; `visit` returns false to stop.
    template <class F>
    void VisitTree(bool includeInactive, F&& visit) const;
    // False once `visit` has asked to stop.
    template <class F>
    bool VisitTreeUntil(bool includeInactive, F& visit) const;
    // Brings activeInHierarchy up to date for these trees: first every flag, so that objects
    // see each other during the callbacks, then Awake/OnEnable or OnDisable in tree order.
    static void RefreshHierarchyActive(const std::vector<GameObject*>& roots);
    void RefreshHierarchyActive() { RefreshHierarchyActive({this}); }
    void CollectActivityChanges(std::vector<ObjectId>& changed);
    void SetSceneRecursive(Scene* scene);
    size_t ChildCount() const;
    GameObject* ChildAt(size_t i) const;
    GameObject* ParentObject() const;
    void ActivateComponents();
    void DeactivateComponents();

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<Component*> componentView_;
};

}  // namespace engine

namespace engine {
template <class F>
void GameObject::VisitTree(bool includeInactive, F&& visit) const {
    VisitTreeUntil(includeInactive, visit);
}
// Recurses with the caller's own visitor type, so that one instantiation serves every depth.
template <class F>
bool GameObject::VisitTreeUntil(bool includeInactive, F& visit) const {
    if (!includeInactive && !activeInHierarchy_ && scene_) return true;
    if (!visit(*this)) return false;
    const size_t n = ChildCount();
    for (size_t i = 0; i < n; ++i)
        if (!ChildAt(i)->VisitTreeUntil(includeInactive, visit)) return false;
    return true;
}
template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* go = this; go; go = go->ParentObject())
        if (T* c = go->GetComponent<T>()) return c;
    return nullptr;
}
}  // namespace engine

#include "engine/runtime/transform.h"
