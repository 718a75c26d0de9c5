/*
 * Builds and tears down game objects, keeps each one's hierarchy activity in step with its own
 * flag, its parent and its scene, and searches the loaded scenes. An activity change takes two
 * passes: CollectActivityChanges updates the flags and lists the ids, then RefreshHierarchyActive
 * turns each id back into an object and runs ActivateComponents or DeactivateComponents. Behaviour
 * callbacks go through Engine::Guard and may add components, destroy objects or change activity
 * again, so the loops walk a copy of the component list and check their state between calls. The
 * searches share WalkLoadedScenes, which visits a parent before its children.
 */
#include "engine/runtime/game_object.h"

#include "engine/platform/log.h"
#include "engine/runtime/component.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/routine_scheduler.h"
#include "engine/runtime/scene.h"

#include <algorithm>

namespace engine {

// The Transform is the first component and exists as long as the object does. components_ owns the
// components, while componentView_ holds plain pointers in the same order, so both lists must
// change together.
GameObject::GameObject(const std::string& name) : name_(name) {
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    transform_->gameObject_ = this;
    transform_->transform_ = transform_;
    // Must come before the move below, which leaves `t` null.
    componentView_.push_back(t.get());
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Children belong to their parent; delete them without touching this object's lists.
    auto children = transform_->children_;
    for (Transform* c : children) {
        // The link is cut first, so that nothing run by the delete can climb from the child into
        // this half-destroyed object.
        c->parent_ = nullptr;
        delete c->gameObject();
    }
    // These pointers dangle by now. The Transform holding them is the first component and so the
    // last to be popped below.
    transform_->children_.clear();
    while (!components_.empty()) components_.pop_back();  // last added goes first
}

GameObject* GameObject::Create(const std::string& name) {
    return Engine::Current().activeScene().AddRoot(CreateDetached(name));
}

std::unique_ptr<GameObject> GameObject::CreateDetached(const std::string& name) {
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<GameObject>(new GameObject(name));
}

size_t GameObject::ChildCount() const { return transform_->children().size(); }
GameObject* GameObject::ChildAt(size_t i) const { return transform_->children()[i]->gameObject(); }
GameObject* GameObject::ParentObject() const {
    Transform* p = transform_->parent();
    return p ? p->gameObject() : nullptr;
}

void GameObject::SetTag(std::string tag) { tag_ = std::move(tag); }

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Under an inactive parent this finds no change and runs no callback; the new activeSelf_
    // counts once the parent becomes active.
    RefreshHierarchyActive();
}

// Sets only the scene pointers. A root's activity depends on having a scene, so the caller must
// refresh activity afterwards.
void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (Transform* c : transform_->children()) c->gameObject()->SetSceneRecursive(scene);
}

void GameObject::CollectActivityChanges(std::vector<ObjectId>& changed) {
    Transform* parent = transform_->parent();
    // A root without a scene counts as if its parent were inactive, which keeps detached trees
    // inert.
    const bool parentActive = parent ? parent->gameObject()->activeInHierarchy_ : scene_ != nullptr;
    const bool now = parentActive && activeSelf_;
    // Descendants depend on this flag and their own, so if it holds, theirs do too. A subtree
    // newly attached under an unchanged parent must therefore be passed as a root itself.
    if (now == activeInHierarchy_) return;
    // Written before the recursion, because the children read it through their parent.
    activeInHierarchy_ = now;
    changed.push_back(GetInstanceId());
    for (Transform* c : transform_->children()) c->gameObject()->CollectActivityChanges(changed);
}

void GameObject::RefreshHierarchyActive(const std::vector<GameObject*>& roots) {
    std::vector<ObjectId> changed;
    for (GameObject* root : roots) root->CollectActivityChanges(changed);
    for (ObjectId id : changed) {
        // Earlier callbacks may have destroyed the object or changed its activity again.
        auto* go = static_cast<GameObject*>(LookupObject(id));
        if (!go) continue;
        // Goes by the flag as it is now, not as collected. If A's Awake switches off B, which is
        // later in the list, B comes here as inactive; its onEnableCalled_ flags keep OnDisable
        // from running twice.
        if (go->activeInHierarchy_) go->ActivateComponents();
        else go->DeactivateComponents();
    }
}

void GameObject::ActivateComponents() {
    Engine& engine = Engine::Current();
    // Kept in a local because a callback may destroy this object. The lookup below is tested
    // first, so activeInHierarchy_ is read only while the object lives.
    const ObjectId self = GetInstanceId();
    auto components = componentView_;
    for (Component* c : components) {
        auto* b = As<Behaviour>(c);
        if (!b || LookupObject(b->GetInstanceId()) != b) continue;
        if (LookupObject(self) != this || !activeInHierarchy_) return;
        if (!b->awoken_) {
            // Set before the call, so that an activity change made inside Awake cannot start a
            // second one. Awake does not depend on enabled_; only OnEnable and Start do.
            b->awoken_ = true;
            engine.RegisterBehaviour(b);
            engine.Guard(b, "Awake", [&] { b->Awake(); });
            if (LookupObject(self) != this || !activeInHierarchy_) return;
        }
        b->RefreshRunnable();
        if (b->enabled_ && !b->onEnableCalled_) {
            b->onEnableCalled_ = true;
            engine.Guard(b, "OnEnable", [&] { b->OnEnable(); });
            // OnEnable runs on every reactivation, but Start is no longer queued once it has run.
            if (!b->started_) engine.QueueStart(b);
        }
    }
}

void GameObject::DeactivateComponents() {
    Engine& engine = Engine::Current();
    auto components = componentView_;
    for (Component* c : components) {
        auto* b = As<Behaviour>(c);
        if (!b || LookupObject(b->GetInstanceId()) != b) continue;
        b->runnable_ = false;
        // Deactivation ends the behaviour's routines for good; disabling alone does not.
        engine.routines().StopAll(b->GetInstanceId());
        // Pairs OnDisable with an earlier OnEnable: a behaviour that was disabled all along gets
        // neither.
        if (b->onEnableCalled_) {
            b->onEnableCalled_ = false;
            engine.Guard(b, "OnDisable", [&] { b->OnDisable(); });
        }
    }
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.create) {
        LogError("{}: the component type {} cannot be added", Describe(), type.name);
        return nullptr;
    }
    std::unique_ptr<Component> c = type.create();
    Component* raw = c.get();
    // Both links are set before Awake, which may use them.
    raw->gameObject_ = this;
    raw->transform_ = transform_;
    components_.push_back(std::move(c));
    componentView_.push_back(raw);
    // On an inactive object the component is only stored, and ActivateComponents wakes it later.
    // Instantiator relies on this to fill in fields before Awake runs.
    if (activeInHierarchy_) {
        if (auto* b = dynamic_cast<Behaviour*>(raw)) {
            Engine& engine = Engine::Current();
            b->awoken_ = true;
            engine.RegisterBehaviour(b);
            engine.Guard(b, "Awake", [&] { b->Awake(); });
            // Awake may have disabled the behaviour, deactivated the object or led to OnEnable
            // already, so all three are read after it.
            if (b->enabled_ && activeInHierarchy_ && !b->onEnableCalled_) {
                b->onEnableCalled_ = true;
                engine.Guard(b, "OnEnable", [&] { b->OnEnable(); });
                engine.QueueStart(b);
            }
        }
    }
    return raw;
}

// Returns the first match in the order of adding; a derived type counts as a match.
Component* GameObject::GetComponent(const TypeInfo& type) const {
    for (Component* c : componentView_)
        if (c->GetType().IsA(type)) return c;
    return nullptr;
}

// Neither activity nor enabled_ is checked, so inactive objects and disabled behaviours receive
// the message too. Components added by a handler do not, as the loop walks a copy.
void GameObject::SendMessage(const std::string& method, const Value* argument) {
    Engine& engine = Engine::Current();
    auto components = componentView_;
    for (Component* c : components) {
        if (LookupObject(c->GetInstanceId()) != c) continue;
        if (const MethodInfo* m = c->GetType().FindMethod(method))
            engine.Guard(c, method.c_str(), [&] { m->call(*c, argument); });
    }
}

namespace {

bool NameMatches(const GameObject& go, const std::string& name) { return go.name() == name; }

// Depth-first over active objects of every loaded scene; `visit` returns true to stop.
template <class F>
bool WalkActive(GameObject* go, F& visit) {
    // Nothing below an inactive object can be active, so the whole subtree is skipped.
    if (!go->activeInHierarchy()) return false;
    if (visit(go)) return true;
    for (Transform* c : go->transform()->children())
        if (WalkActive(c->gameObject(), visit)) return true;
    return false;
}

template <class F>
void WalkLoadedScenes(F visit) {
    for (Scene* s : Engine::Current().loadedScenes())
        for (GameObject* root : s->roots())
            if (WalkActive(root, visit)) return;
}

// Empty parts are kept: "a/b" gives {"a", "b"} and "a/" gives {"a", ""}. The result has at least
// one part, so callers may read parts[0].
std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t slash = path.find('/', start);
        parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return parts;
}

// The active descendant reached from `go` by the names in parts[1..].
GameObject* FollowPath(GameObject* go, const std::vector<std::string>& parts) {
    // Starts at 1 because the caller has already matched parts[0]. At each level the first active
    // child of that name decides the rest of the path.
    for (size_t i = 1; go && i < parts.size(); ++i) {
        GameObject* next = nullptr;
        for (Transform* c : go->transform()->children())
            if (c->gameObject()->activeInHierarchy() && c->gameObject()->name() == parts[i]) {
                next = c->gameObject();
                break;
            }
        go = next;
    }
    return go;
}

}  // namespace

GameObject* GameObject::Find(const std::string& nameOrPath) {
    GameObject* found = nullptr;
    if (nameOrPath.find('/') == std::string::npos) {
        auto visit = [&](GameObject* go) {
            if (NameMatches(*go, nameOrPath)) found = go;
            return found != nullptr;
        };
        WalkLoadedScenes(visit);
        return found;
    }
    const bool anchored = nameOrPath[0] == '/';
    // Without its leading slash "/Body/Arm" splits into {"Body", "Arm"}; with it, parts[0] would
    // be empty and match no named root.
    const std::vector<std::string> parts = SplitPath(anchored ? nameOrPath.substr(1) : nameOrPath);
    if (anchored) {
        for (Scene* s : Engine::Current().loadedScenes())
            for (GameObject* root : s->roots())
                if (root->activeInHierarchy() && root->name() == parts[0])
                    if (GameObject* go = FollowPath(root, parts)) return go;
        return nullptr;
    }
    // An unanchored path may begin at any active object. When the rest of the path fails below one
    // match, `found` stays null and the walk goes on to the next.
    auto visit = [&](GameObject* go) {
        if (NameMatches(*go, parts[0])) found = FollowPath(go, parts);
        return found != nullptr;
    };
    WalkLoadedScenes(visit);
    return found;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    GameObject* found = nullptr;
    auto visit = [&](GameObject* go) {
        if (go->CompareTag(tag)) found = go;
        return found != nullptr;
    };
    WalkLoadedScenes(visit);
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    // Returning false each time keeps the walk going through every loaded scene.
    auto visit = [&](GameObject* go) {
        if (go->CompareTag(tag)) out.push_back(go);
        return false;
    };
    WalkLoadedScenes(visit);
    return out;
}

}  // namespace engine
