// Copies of objects and templates: the whole tree with every component, field by field, with
// handles that point inside the copied tree remapped to the copy.
#include "engine/runtime/assets.h"
#include "engine/runtime/component.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/scene.h"

#include <unordered_map>

namespace engine {

// Copies in two phases: CopyTree makes all the objects and components and records old and new ids,
// then CopyFields transfers the values. A field may point to an object that comes later in the
// tree, so the map has to be complete before the first field is set. The copy stays detached, and
// so runs no Awake, until Place.
class Instantiator {
public:
    static GameObject* Copy(GameObject* original, Transform* parent, const Vector3* position, const Quaternion* rotation) {
        if (!original) throw MissingReference("Instantiate was given no object");
        Instantiator copier;
        std::unique_ptr<GameObject> root = copier.CopyTree(*original);
        copier.CopyFields();
        return Place(std::move(root), parent, position, rotation);
    }

    // Puts a detached tree in the scene (under `parent` when given), named as a copy is.
    static GameObject* Place(std::unique_ptr<GameObject> root, Transform* parent, const Vector3* position,
                             const Quaternion* rotation) {
        root->SetName(root->name() + "(Clone)");
        GameObject* raw = root.get();
        Engine& engine = Engine::Current();
        if (parent) {
            parent->AdoptDetached(std::move(root));
        } else {
            Scene& scene = engine.activeScene();
            // release() gives up ownership here; `raw` stays usable for the steps below.
            scene.InsertRoot(root.release(), -1);
        }
        // The pose is set before the refresh, so the Awake and OnEnable calls it starts find the
        // object in place.
        if (position) raw->transform()->SetPosition(*position);
        if (rotation) raw->transform()->SetRotation(*rotation);
        raw->RefreshHierarchyActive();
        return raw;
    }

private:
    // Ids outside the copied tree are returned unchanged, so a copy shares its outside references
    // with the original. It holds the map by reference and must not outlive it.
    class Remapper : public HandleResolver {
    public:
        explicit Remapper(const std::unordered_map<uint64_t, ObjectId>& map) : map_(map) {}
        GameObject* ResolvePath(const std::string&) const override { return nullptr; }
        ObjectId Remap(ObjectId id) const override {
            auto it = map_.find(Key(id));
            return it == map_.end() ? id : it->second;
        }

    private:
        const std::unordered_map<uint64_t, ObjectId>& map_;
    };
    // Puts the index in the upper 32 bits and the generation below: index 3 with generation 2
    // gives 0x300000002. With the generation in the key, a reused index does not match an older
    // object.
    static uint64_t Key(ObjectId id) { return (static_cast<uint64_t>(id.index) << 32) | id.generation; }

    std::unique_ptr<GameObject> CopyTree(const GameObject& source) {
        auto copy = GameObject::CreateDetached(source.name());
        copy->SetTag(source.tag());
        copy->SetLayer(source.layer());
        copy->SetActive(source.activeSelf());
        Transform* st = source.transform();
        Transform* ct = copy->transform();
        ct->SetLocalPosition(st->localPosition());
        ct->SetLocalRotation(st->localRotation());
        ct->SetLocalScale(st->localScale());
        // The object and its Transform have separate ids, and a field may refer to either.
        map_[Key(source.GetInstanceId())] = copy->GetInstanceId();
        map_[Key(st->GetInstanceId())] = ct->GetInstanceId();
        for (Component* c : source.Components()) {
            // The copy got its own Transform on construction, and its local values were set above.
            if (c == st) continue;
            Component* made = copy->AddComponent(c->GetType());
            // AddComponent has logged the type it could not make. With no map entry, handles to
            // that component keep pointing at the original.
            if (!made) continue;
            // `made` has the same reflected type as `c`, so the static_cast holds whenever the
            // dynamic_cast succeeds.
            if (auto* b = dynamic_cast<Behaviour*>(c)) static_cast<Behaviour*>(made)->SetEnabled(b->enabled());
            map_[Key(c->GetInstanceId())] = made->GetInstanceId();
            pairs_.emplace_back(c, made);
        }
        for (Transform* child : st->children()) {
            // The recursion shares map_ and pairs_, so one CopyFields call covers the whole tree.
            ct->AdoptDetached(CopyTree(*child->gameObject()));
        }
        return copy;
    }

    void CopyFields() {
        Remapper remap(map_);
        for (auto [from, to] : pairs_)
            for (const FieldInfo* f : from->GetType().AllFields()) f->set(*to, f->get(*from), &remap);
    }

    std::unordered_map<uint64_t, ObjectId> map_;
    std::vector<std::pair<Component*, Component*>> pairs_;
};

GameObject* Instantiate(GameObject* original) { return Instantiator::Copy(original, nullptr, nullptr, nullptr); }
GameObject* Instantiate(GameObject* original, Transform* parent) {
    return Instantiator::Copy(original, parent, nullptr, nullptr);
}
GameObject* Instantiate(GameObject* original, Vector3 position, Quaternion rotation, Transform* parent) {
    return Instantiator::Copy(original, parent, &position, &rotation);
}

namespace {
// The returned root still belongs to the template, so callers copy it and must not delete it.
GameObject* PrefabRoot(const PrefabRef& prefab) {
    Prefab* p = prefab.Get();
    if (!p) throw MissingReference("Instantiate was given no template");
    return p->root();
}

// A scene places its level template once: the tree read from the file goes into the scene as it
// is instead of being copied, and the template is read again if it is ever asked for again.
GameObject* PlaceLevelTemplate(const PrefabRef& prefab, Transform* parent) {
    AssetStore& store = Engine::Current().assets();
    PrefabRoot(prefab);  // read now, or a missing template reported as for any other
    std::unique_ptr<GameObject> root = store.Get<Prefab>(prefab.name)->TakeRoot();
    // TakeRoot has handed the tree over, so the stored template must go; otherwise the next
    // request would find it without its root.
    store.Forget<Prefab>(prefab.name);
    return Instantiator::Place(std::move(root), parent, nullptr, nullptr);
}
}  // namespace

GameObject* Instantiate(const PrefabRef& prefab) { return Instantiate(prefab, nullptr); }
GameObject* Instantiate(const PrefabRef& prefab, Transform* parent) {
    // Only this overload places a level template directly. The one taking a position and rotation
    // makes a copy even of a level template.
    if (!prefab.name.empty() && Engine::Current().assets().IsLevelTemplate(prefab.name))
        return PlaceLevelTemplate(prefab, parent);
    return Instantiate(PrefabRoot(prefab), parent);
}
GameObject* Instantiate(const PrefabRef& prefab, Vector3 position, Quaternion rotation, Transform* parent) {
    return Instantiate(PrefabRoot(prefab), position, rotation, parent);
}

}  // namespace engine
