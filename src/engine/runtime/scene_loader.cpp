/*
 * Turns scene and template documents into trees of game objects, in two passes. Build expands kit
 * and prefab entries, creates objects, sets their transforms and adds components, but only queues
 * the component fields. ApplyFields sets those once the whole tree stands, so a field can refer to
 * an object that comes later in the file. The queue points into the built trees and the parsed
 * documents, so both must stay alive until the second pass is over. Mistakes that Builder finds
 * are thrown as ContentError with the file and the object's path.
 */
#include "engine/runtime/scene_loader.h"

#include "engine/runtime/assets.h"
#include "engine/runtime/component.h"
#include "engine/runtime/content_json.h"
#include "engine/runtime/content_kit.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/json_read.h"
#include "engine/runtime/json_value.h"

#include <nlohmann/json.hpp>

#include <fmt/core.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <set>
#include <string_view>

namespace engine {

using nlohmann::json;

namespace {

// The root has depth 0, so an object at depth 100 is still built and one at 101 fails. This also
// bounds the recursion of Build.
constexpr int kMaxObjectDepth = 100;
constexpr int kMaxLayer = 31;

// The transparent comparison lets a string_view be looked up without making a string. Build
// accepts "params" and "comment" but does not read them; a kit receives them with the rest of its
// entry.
const std::set<std::string, std::less<>> kObjectKeys = {"name",   "tag",        "layer",    "active", "position", "rotation",
                                           "scale",  "components", "children", "kit",    "prefab",   "params",
                                           "comment"};

// The fields of one component, held back until ApplyFields. The component is borrowed from the
// tree being built, and the values belong to a document that must still be alive then.
struct PendingFields {
    Component* component;
    GameObject* pathRoot;  // null: the scene file's roots
    std::string objectPath;
    std::vector<std::pair<const FieldInfo*, ContentJson>> fields;  // in the order of their names
};

// The library's message for a value of the wrong kind, which the loader's messages have always
// passed on.
class KindError : public std::runtime_error {
public:
    // Build catches this to add the object's path; one thrown for the scene's own name is caught
    // in BuildScene.
    KindError(const char* wanted, ContentJson value)
        : std::runtime_error(std::string("[json.exception.type_error.302] type must be ") + wanted + ", but is " +
                             value.TypeName()) {}
};

// An object entry with its kits and templates put in: its members in key order. A template's
// lists of components and children are followed by those of the entry that places it.
struct Entry {
    struct Member {
        std::string_view key;
        ContentJson value;
        bool isList = false;  // "components" or "children" given as a list: `value`'s items, then `more`
        std::vector<ContentJson> more;

        // For a template's list [A, B] and a placing entry's [C], the items come as A, B, C. A
        // value that is not a list adds nothing of its own.
        template <class Each>
        void EachItem(Each&& each) const {
            if (value.IsArray())
                for (size_t i = 0; i < value.size(); ++i) each(value[i]);
            for (const ContentJson& item : more) each(item);
        }
    };
    std::vector<Member> members;

    static bool IsListKey(std::string_view key) { return key == "components" || key == "children"; }

    // Members are taken in the document's order, which must be key order because At searches by
    // halving. The keys are views into the document, so it has to outlive the Entry.
    explicit Entry(ContentJson object) {
        members.reserve(object.size());
        for (size_t i = 0; i < object.size(); ++i) {
            const ContentJson m = object[i];
            members.push_back(Member{m.Key(), m, IsListKey(m.Key()) && m.IsArray(), {}});
        }
    }

    // The pointer holds only until At inserts a member, which can move the others.
    Member* Find(std::string_view key) {
        for (Member& m : members)
            if (m.key == key) return &m;
        return nullptr;
    }

    // The member named `key`, added in key order if it is not there.
    Member& At(std::string_view key) {
        // Inserting at the lower bound keeps the order that later searches need. As with Find, the
        // reference is good only until the next insertion.
        auto at = std::lower_bound(members.begin(), members.end(), key,
                                   [](const Member& m, std::string_view k) { return m.key < k; });
        if (at == members.end() || at->key != key) at = members.insert(at, Member{key, {}, false, {}});
        return *at;
    }

    // Kits take and return the library's JSON, so the entry is copied into it with each split list
    // joined into one array.
    nlohmann::json ToLibrary() const {
        json out = json::object();
        for (const Member& m : members) {
            json& field = out[std::string(m.key)];
            if (!m.isList) {
                field = ToLibraryJson(m.value);
                continue;
            }
            field = json::array();
            m.EachItem([&](ContentJson item) { field.push_back(ToLibraryJson(item)); });
        }
        return out;
    }
};

class Builder {
public:
    Builder(AssetStore& assets, std::filesystem::path file) : assets_(assets), file_(std::move(file)) {}

    [[noreturn]] void Fail(const std::string& objectPath, const std::string& message) const {
        // An empty path leaves out the object part. For object "A/B" the text reads: file, then
        // object 'A/B', then the message.
        std::string where = file_.string();
        if (!objectPath.empty()) where += ": object '" + objectPath + "'";
        throw ContentError(where + ": " + message);
    }

    // Replaces kit and template entries by what they stand for. Returns whether the entry's
    // subtree came from elsewhere (its paths are then relative to the entry's own object).
    bool Expand(Entry& entry, const std::string& path, int depth = 0) {
        bool fromElsewhere = false;
        // Each round replaces one kit or template and looks again, because the result may name
        // another. Sixteen rounds are allowed; the seventeenth fails, which ends a template that
        // places itself.
        for (;;) {
            Entry::Member* kitName = entry.Find("kit");
            // When both keys are present the kit goes first, and it sees the prefab key in the
            // entry it is given.
            Entry::Member* prefabName = kitName ? nullptr : entry.Find("prefab");
            if (!kitName && !prefabName) break;
            if (++depth > 16) Fail(path, "kits and templates nest too deeply (a loop?)");
            fromElsewhere = true;
            if (kitName) {
                if (!kitName->value.IsString()) Fail(path, "field 'kit': expected a kit name");
                const std::string name(kitName->value.String());
                const ContentKit* kit = FindContentKit(name);
                if (!kit) Fail(path, "field 'kit': no kit named \"" + name + "\"");
                json expanded;
                try {
                    expanded = (*kit)(entry.ToLibrary());
                } catch (const std::exception& e) {
                    Fail(path, "kit \"" + name + "\": " + e.what());
                }
                // A kit may hand back the entry it received with its "kit" key still in it; left
                // there, the next round would run the same kit again until the limit.
                expanded.erase("kit");
                // Stored before the entry is rebuilt, because the new entry's keys and values
                // refer to this document.
                docs_.push_back(ContentJsonDoc::FromLibrary(expanded));
                entry = Entry(docs_.back()->root());
            } else {
                if (!prefabName->value.IsString()) Fail(path, "field 'prefab': expected a template name");
                const std::string name(prefabName->value.String());
                auto templateFile = assets_.TemplateFile(name);
                if (!templateFile) Fail(path, "field 'prefab': no template named \"" + name + "\"");
                docs_.push_back(ContentJsonDoc::FromFile(*templateFile));
                const ContentJson base = docs_.back()->root();
                if (!base.IsObject()) Fail(path, "template \"" + name + "\" is not an object entry");
                // Starts from the template and lays the placing entry over it. A template named
                // "Crate" with a scale and components [A], placed with the name "Big" and
                // components [B], becomes "Big" with the template's scale and components [A, B].
                Entry merged(base);
                for (Entry::Member& m : entry.members) {
                    // Only the placing entry's key is dropped. If the template has a "prefab" of
                    // its own, it stays in merged and the next round expands it.
                    if (m.key == "prefab") continue;
                    if (Entry::IsListKey(m.key)) {
                        if (!m.isList) Fail(path, "field '" + std::string(m.key) + "': expected a list");
                        Entry::Member& list = merged.At(m.key);
                        // When the template lacks this key, At has just added an empty member; it
                        // becomes a list that holds the placing entry's items alone.
                        if (!list.value && !list.isList) list.isList = true;
                        if (!list.isList)
                            Fail(path, "template \"" + name + "\": field '" + std::string(m.key) + "': expected a list");
                        m.EachItem([&](ContentJson item) { list.more.push_back(item); });
                    } else {
                        // Other keys replace the template's value whole: a given position is not
                        // combined with the template's axis by axis.
                        Entry::Member& field = merged.At(m.key);
                        field.value = m.value;
                        field.isList = false;
                        field.more.clear();
                    }
                }
                entry = std::move(merged);
            }
        }
        return fromElsewhere;
    }

    // Builds the entry and, by recursion, its children, and returns a detached tree that the
    // caller owns. Paths in component fields start at pathRoot, where null stands for the file's
    // roots. If anything throws, the partial tree is freed and the queued fields that point into
    // it must not be applied; they go away with the Builder.
    std::unique_ptr<GameObject> Build(ContentJson raw, const std::string& parentPath, GameObject* pathRoot, int depth = 0) {
        if (!raw.IsObject()) Fail(parentPath, "expected an object entry");
        if (depth > kMaxObjectDepth) Fail(parentPath, "objects nest more than " + std::to_string(kMaxObjectDepth) + " levels deep (a template inside itself?)");
        const ContentJson givenName = raw.Find("name");
        // Messages from Expand use the name as written in the entry, since the final name is known
        // only after the kit or template has been put in.
        const std::string given = givenName.IsString() ? std::string(givenName.String()) : "(unnamed)";
        Entry entry(raw);
        const bool ownRoot = Expand(entry, parentPath.empty() ? given : parentPath + "/" + given);
        // The entry's keys in one pass; checked below in the order the messages come in.
        const Entry::Member *nameField = nullptr, *tag = nullptr, *layer = nullptr, *active = nullptr,
                            *position = nullptr, *rotation = nullptr, *scale = nullptr, *components = nullptr,
                            *children = nullptr;
        // Keeps the first unknown key instead of failing at once, so that the name is read first
        // and the message can carry the object's full path.
        const std::string_view* unknown = nullptr;
        for (const Entry::Member& m : entry.members) {
            const std::string_view k = m.key;
            // Selects the local pointer that belongs to the key. Keys without one are then looked
            // up in kObjectKeys, which lets "params" and "comment" through.
            const Entry::Member** slot = k == "name"         ? &nameField
                                         : k == "tag"        ? &tag
                                         : k == "layer"      ? &layer
                                         : k == "active"     ? &active
                                         : k == "position"   ? &position
                                         : k == "rotation"   ? &rotation
                                         : k == "scale"      ? &scale
                                         : k == "components" ? &components
                                         : k == "children"   ? &children
                                                             : nullptr;
            if (slot) *slot = &m;
            else if (!unknown && !kObjectKeys.count(k)) unknown = &m.key;
        }
        if (nameField && !nameField->value.IsString()) Fail(parentPath, "field 'name': expected a text");
        const std::string name = nameField ? std::string(nameField->value.String()) : std::string("GameObject");
        const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        if (unknown) Fail(path, "unknown key '" + std::string(*unknown) + "'");

        auto go = GameObject::CreateDetached(name);
        // Set before components and children are added, so the whole subtree gets it. In a
        // template placed deep in a scene, the path "Arm/Hand" thus starts at the template's own
        // root.
        if (ownRoot) pathRoot = go.get();
        // KindError derives from runtime_error, so its handler must stand first or its messages
        // would lose their prefix. Both handlers add the object's path, which the throwing code
        // does not know.
        try {
            if (tag) {
                if (!tag->value.IsString()) throw KindError("string", tag->value);
                go->SetTag(std::string(tag->value.String()));
            }
            if (layer) go->SetLayer(LayerOf(layer->value));
            if (active) {
                if (!active->value.IsBoolean()) throw KindError("boolean", active->value);
                go->SetActive(active->value.Boolean());
            }
        } catch (const KindError& e) {
            Fail(path, std::string("bad tag, layer or active: ") + e.what());
        } catch (const std::runtime_error& e) {
            Fail(path, e.what());
        }
        Transform* t = go->transform();
        // Returns false for an absent field, so the transform keeps its own value. A plain list of
        // three numbers takes the short way; other forms go through the field codec, which accepts
        // them or supplies the error text.
        auto readVector = [&](const char* key, const Entry::Member* field, Vector3& out) {
            if (!field) return false;
            if (ThreeNumbers(field->value, out)) return true;
            try {
                FieldCodec<Vector3>::Read(out, ValueFromJson(field->value), nullptr);
            } catch (const FieldError& e) {
                Fail(path, std::string("field '") + key + "': " + e.what());
            }
            return true;
        };
        Vector3 v;
        if (readVector("position", position, v)) t->SetLocalPosition(v);
        if (readVector("rotation", rotation, v)) t->SetLocalRotation(Quat::Euler(v));
        if (readVector("scale", scale, v)) t->SetLocalScale(v);

        if (components) {
            // False when the value is not an array, even if the key is present.
            if (!components->isList) Fail(path, "field 'components': expected a list");
            components->EachItem([&](ContentJson c) { AddComponent(*go, c, path, pathRoot); });
        }
        if (children) {
            if (!children->isList) Fail(path, "field 'children': expected a list");
            children->EachItem([&](ContentJson child) {
                // Each child is finished, with its own subtree, before it is attached, so children
                // keep the order of the list.
                go->transform()->AdoptDetached(Build(child, path, pathRoot, depth + 1));
            });
        }
        return go;
    }

    // A list of three numbers within float range, read as a value of them would be: the usual
    // position, rotation and scale, without building the value.
    static bool ThreeNumbers(ContentJson list, Vector3& out) {
        // Returning false is not an error: out is left as it was and the caller tries the codec.
        // The numbers are gathered in a local array so that a bad third one cannot leave out half
        // written.
        if (!list.IsArray() || list.size() != 3) return false;
        float xyz[3];
        for (size_t i = 0; i < 3; ++i) {
            const ContentJson n = list[i];
            switch (n.kind()) {
            case ContentJson::Kind::Signed: xyz[i] = static_cast<float>(n.Signed()); break;
            case ContentJson::Kind::Unsigned: xyz[i] = static_cast<float>(n.Unsigned()); break;
            case ContentJson::Kind::Float:
                // Converting a double beyond float range is undefined, so a value such as 1e39 is
                // left to the codec.
                if (!std::isfinite(n.Float()) || std::fabs(n.Float()) > FLT_MAX) return false;
                xyz[i] = static_cast<float>(n.Float());
                break;
            default: return false;
            }
        }
        out = Vector3(xyz[0], xyz[1], xyz[2]);
        return true;
    }

    // A layer as a whole number within range, with the messages of JsonInt.
    static int LayerOf(ContentJson value) {
        // Throws a plain runtime_error because the object's path is not known here; Build catches
        // it and adds the path.
        if (!value.IsNumber()) throw std::runtime_error("field 'layer': expected a number");
        const double d = value.Number();
        // Written as a negated range so that NaN fails as well. After this, 2.5 is refused as not
        // whole, while 2.0 gives layer 2.
        if (!(d >= 0 && d <= kMaxLayer))
            throw std::runtime_error(fmt::format("field 'layer': {} is outside {} to {}", d, 0, kMaxLayer));
        if (d != std::floor(d)) throw std::runtime_error("field 'layer': expected a whole number");
        return static_cast<int>(d);
    }

    // Adds the component and sets "enabled" at once, but queues the other fields for ApplyFields.
    // Field names are checked here, so a misspelt one is reported before any field of the file is
    // set.
    void AddComponent(GameObject& go, ContentJson entry, const std::string& path, GameObject* pathRoot) {
        const ContentJson typeField = entry.Find("type");
        if (!typeField.IsString()) Fail(path, "a component entry needs a \"type\"");
        const std::string typeName(typeField.String());
        const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
        // A type that is registered but has no create function is reported as unknown too.
        if (!type || !type->create) Fail(path, "unknown component type \"" + typeName + "\"");
        Component* c = go.AddComponent(*type);
        std::vector<std::pair<const FieldInfo*, ContentJson>> fields;
        fields.reserve(entry.size());
        for (size_t i = 0; i < entry.size(); ++i) {
            const ContentJson value = entry[i];
            const std::string_view key = value.Key();
            if (key == "type") continue;
            if (key == "enabled") {
                // Only a Behaviour can be switched on or off; on another component the key is an
                // error, as is a value that is not a boolean.
                auto* b = dynamic_cast<Behaviour*>(c);
                if (!b || !value.IsBoolean()) Fail(path, typeName + ": field 'enabled': expected true or false");
                b->SetEnabled(value.Boolean());
                continue;
            }
            const FieldInfo* field = type->FindField(key);
            if (!field) Fail(path, typeName + ": unknown field '" + std::string(key) + "'");
            fields.emplace_back(field, value);
        }
        if (!fields.empty()) pending_.push_back({c, pathRoot, path, std::move(fields)});
    }

    // Runs once, after the last Build. Components are served in the order they were added: those
    // of an object before those of its children.
    void ApplyFields(const std::vector<GameObject*>& fileRoots) {
        for (PendingFields& p : pending_) {
            // Made anew for each component, because relative paths start at the object that the
            // component sits on.
            Resolver resolver(p.component->gameObject(), p.pathRoot, fileRoots);
            for (auto& [field, value] : p.fields) {
                try {
                    field->set(*p.component, ValueFromJson(value), &resolver);
                } catch (const FieldError& e) {
                    Fail(p.objectPath, p.component->GetType().name + ": field '" + field->name + "': " + e.what());
                }
            }
        }
    }

    // Paths that would start at the file's roots start at `root` instead.
    void ResolveFilePathsFrom(GameObject* root) {
        // Only null path roots change. Objects from a kit or a nested template already have their
        // own root and keep it. This has no effect once ApplyFields has run.
        for (PendingFields& p : pending_)
            if (!p.pathRoot) p.pathRoot = root;
    }

private:
    class Resolver : public HandleResolver {
    public:
        Resolver(GameObject* owner, GameObject* pathRoot, const std::vector<GameObject*>& fileRoots)
            : owner_(owner), pathRoot_(pathRoot), fileRoots_(fileRoots) {}
        // Picks the starting object by the form of the path. A path that is "." or begins with
        // "./" or ".." starts at the component's own object. Others start at pathRoot, where an
        // empty path or "/" means that root itself. Without a pathRoot the first part names a root
        // of the file: "Level/Door" finds the root "Level" and then its child "Door". The result
        // is null when nothing matches.
        GameObject* ResolvePath(const std::string& path) const override {
            if (path == "." || path.rfind("./", 0) == 0 || path.rfind("..", 0) == 0) return Relative(owner_, path);
            if (pathRoot_) return path.empty() || path == "/" ? pathRoot_ : Relative(pathRoot_, path);
            const size_t slash = path.find('/');
            const std::string first = path.substr(0, slash);
            for (GameObject* root : fileRoots_)
                if (root->name() == first)
                    return slash == std::string::npos ? root : Relative(root, path.substr(slash + 1));
            return nullptr;
        }

    private:
        // Walks part by part and gives null as soon as a step leads nowhere, such as ".." above a
        // root. From "House/Lamp", the path "../Door" goes up to "House" and down to "House/Door".
        static GameObject* Relative(GameObject* from, const std::string& path) {
            Transform* at = from->transform();
            for (size_t start = 0; at && start < path.size();) {
                // For the last part find returns npos, which min turns into the path's length;
                // start then lands beyond the end and the loop stops.
                const size_t slash = std::min(path.find('/', start), path.size());
                const std::string_view part(path.data() + start, slash - start);
                start = slash + 1;
                // Leading, doubled and trailing slashes give empty parts, which are skipped.
                if (part.empty() || part == ".") continue;
                if (part == "..") {
                    at = at->parent();
                    continue;
                }
                Transform* next = nullptr;
                // Among children of the same name the first one wins.
                for (Transform* c : at->children())
                    if (c->gameObject()->name() == part) {
                        next = c;
                        break;
                    }
                at = next;
            }
            return at ? at->gameObject() : nullptr;
        }
        GameObject* owner_;
        GameObject* pathRoot_;
        // A reference, so the list must outlive the resolver; in ApplyFields it is the caller's
        // argument and does.
        const std::vector<GameObject*>& fileRoots_;
    };

    AssetStore& assets_;
    std::filesystem::path file_;
    std::vector<PendingFields> pending_;
    // The template and kit documents the entries were read from, kept until the fields are set.
    std::vector<std::unique_ptr<ContentJsonDoc>> docs_;
};

}  // namespace

json SceneLoader::ReadJson(const std::filesystem::path& file) { return ReadJsonFile(file); }

SceneFileContents SceneLoader::LoadScene(const std::filesystem::path& file) {
    // The temporary document lives until the whole expression is done, which covers both building
    // the objects and setting their fields.
    return BuildScene(*ContentJsonDoc::FromFile(file), file);
}

SceneFileContents SceneLoader::BuildScene(const nlohmann::json& document, const std::filesystem::path& file) {
    return BuildScene(*ContentJsonDoc::FromLibrary(document), file);
}

SceneFileContents SceneLoader::BuildScene(const ContentJsonDoc& document, const std::filesystem::path& file) {
    // Errors thrown without a location, such as those from the scene's name or settings, get the
    // file's path here.
    try {
        return BuildSceneUnchecked(document.root(), file);
    } catch (const json::exception& e) {
        throw ContentError(file.string() + ": " + e.what());
    } catch (const KindError& e) {
        throw ContentError(file.string() + ": " + e.what());
    } catch (const FieldError& e) {
        throw ContentError(file.string() + ": " + e.what());
    }
}

SceneFileContents SceneLoader::BuildSceneUnchecked(ContentJson document, const std::filesystem::path& file) {
    Builder builder(assets_, file);
    if (!document.IsObject()) builder.Fail("", "expected a scene object");
    SceneFileContents out;
    // The file name without its extension serves when the document has no name: "Forest.json"
    // gives "Forest".
    out.name = file.stem().string();
    if (const ContentJson name = document.Find("name")) {
        if (!name.IsString()) throw KindError("string", name);
        out.name = std::string(name.String());
    }
    if (const ContentJson settings = document.Find("settings")) out.settings = ValueFromJson(settings);
    if (const ContentJson objects = document.Find("objects")) {
        if (!objects.IsArray()) builder.Fail("", "field 'objects': expected a list");
        // The null path root makes field paths start at the file's roots, except within kits and
        // templates.
        for (size_t i = 0; i < objects.size(); ++i) out.roots.push_back(builder.Build(objects[i], "", nullptr));
    }
    std::vector<GameObject*> roots;
    // Collected after the last root is built, so a field in the first root can name an object in
    // the last. The pointers are borrowed; out keeps ownership.
    for (auto& r : out.roots) roots.push_back(r.get());
    builder.ApplyFields(roots);
    return out;
}

std::unique_ptr<GameObject> SceneLoader::LoadTemplate(const std::filesystem::path& file) {
    // Held in a local variable because the queued field values refer to it until BuildTemplate
    // returns.
    const std::unique_ptr<ContentJsonDoc> document = ContentJsonDoc::FromFile(file);
    try {
        return BuildTemplate(document->root(), file);
    } catch (const json::exception& e) {
        throw ContentError(file.string() + ": " + e.what());
    } catch (const KindError& e) {
        throw ContentError(file.string() + ": " + e.what());
    }
}

std::unique_ptr<GameObject> SceneLoader::BuildTemplate(ContentJson document, const std::filesystem::path& file) {
    Builder builder(assets_, file);
    std::unique_ptr<GameObject> root = builder.Build(document, "", nullptr);
    // A template's paths are relative to its root object, as they are when a scene places it.
    builder.ResolveFilePathsFrom(root.get());
    // By now each queued component has a path root, so the list passed here is not searched.
    builder.ApplyFields({root.get()});
    return root;
}

}  // namespace engine
