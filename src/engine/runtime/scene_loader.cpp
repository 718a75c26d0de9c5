#include "engine/runtime/scene_loader.h"

#include "engine/runtime/assets.h"
#include "engine/runtime/component.h"
#include "engine/runtime/content_kit.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/json_read.h"
#include "engine/runtime/json_value.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>
#include <string_view>

namespace engine {

using nlohmann::json;

namespace {

constexpr int kMaxObjectDepth = 100;
constexpr int kMaxLayer = 31;

const std::set<std::string> kObjectKeys = {"name",   "tag",        "layer",    "active", "position", "rotation",
                                           "scale",  "components", "children", "kit",    "prefab",   "params",
                                           "comment"};

struct PendingFields {
    Component* component;
    GameObject* pathRoot;  // null: the scene file's roots
    std::string objectPath;
    std::vector<std::pair<const FieldInfo*, json>> fields;  // in the order of their names
};

class Builder {
public:
    Builder(AssetStore& assets, std::filesystem::path file) : assets_(assets), file_(std::move(file)) {}

    [[noreturn]] void Fail(const std::string& objectPath, const std::string& message) const {
        std::string where = file_.string();
        if (!objectPath.empty()) where += ": object '" + objectPath + "'";
        throw ContentError(where + ": " + message);
    }

    // Replaces kit and template entries by what they stand for. Returns whether the entry's
    // subtree came from elsewhere (its paths are then relative to the entry's own object).
    bool Expand(json& entry, const std::string& path, int depth = 0) {
        bool fromElsewhere = false;
        while (entry.is_object() && (entry.contains("kit") || entry.contains("prefab"))) {
            if (++depth > 16) Fail(path, "kits and templates nest too deeply (a loop?)");
            fromElsewhere = true;
            if (entry.contains("kit")) {
                const json& kitName = entry["kit"];
                if (!kitName.is_string()) Fail(path, "field 'kit': expected a kit name");
                const ContentKit* kit = FindContentKit(kitName.get<std::string>());
                if (!kit) Fail(path, "field 'kit': no kit named \"" + kitName.get<std::string>() + "\"");
                json expanded;
                try {
                    expanded = (*kit)(entry);
                } catch (const std::exception& e) {
                    Fail(path, "kit \"" + kitName.get<std::string>() + "\": " + e.what());
                }
                expanded.erase("kit");
                entry = std::move(expanded);
            } else {
                const json& prefabName = entry["prefab"];
                if (!prefabName.is_string()) Fail(path, "field 'prefab': expected a template name");
                auto templateFile = assets_.TemplateFile(prefabName.get<std::string>());
                if (!templateFile) Fail(path, "field 'prefab': no template named \"" + prefabName.get<std::string>() + "\"");
                json base = SceneLoader::ReadJson(*templateFile);
                if (!base.is_object()) Fail(path, "template \"" + prefabName.get<std::string>() + "\" is not an object entry");
                for (auto& [key, value] : entry.items()) {
                    if (key == "prefab") continue;
                    if (key == "components" || key == "children") {
                        if (!value.is_array()) Fail(path, "field '" + key + "': expected a list");
                        if (!base.contains(key)) base[key] = json::array();
                        if (!base[key].is_array())
                            Fail(path, "template \"" + prefabName.get<std::string>() + "\": field '" + key + "': expected a list");
                        for (json& e : value) base[key].push_back(std::move(e));
                    } else {
                        base[key] = std::move(value);
                    }
                }
                entry = std::move(base);
            }
        }
        return fromElsewhere;
    }

    std::unique_ptr<GameObject> Build(json entry, const std::string& parentPath, GameObject* pathRoot, int depth = 0) {
        if (!entry.is_object()) Fail(parentPath, "expected an object entry");
        if (depth > kMaxObjectDepth) Fail(parentPath, "objects nest more than " + std::to_string(kMaxObjectDepth) + " levels deep (a template inside itself?)");
        const auto givenName = entry.find("name");
        const std::string given = givenName != entry.end() && givenName->is_string() ? givenName->get<std::string>() : "(unnamed)";
        const bool ownRoot = Expand(entry, parentPath.empty() ? given : parentPath + "/" + given);
        // The entry's keys in one pass; checked below in the order the messages come in.
        json *nameField = nullptr, *tag = nullptr, *layer = nullptr, *active = nullptr, *position = nullptr,
             *rotation = nullptr, *scale = nullptr, *components = nullptr, *children = nullptr;
        const std::string* unknown = nullptr;
        auto sort = [&](const std::string& key, json& value) {
            const std::string_view k = key;
            json** slot = k == "name"         ? &nameField
                          : k == "tag"        ? &tag
                          : k == "layer"      ? &layer
                          : k == "active"     ? &active
                          : k == "position"   ? &position
                          : k == "rotation"   ? &rotation
                          : k == "scale"      ? &scale
                          : k == "components" ? &components
                          : k == "children"   ? &children
                                              : nullptr;
            if (slot) *slot = &value;
            else if (!unknown && !kObjectKeys.count(key)) unknown = &key;
        };
        if (json::object_t* members = entry.get_ptr<json::object_t*>())
            for (auto& [key, value] : *members) sort(key, value);
        else
            for (auto& [key, value] : entry.items()) sort(key, value);
        if (nameField && !nameField->is_string()) Fail(parentPath, "field 'name': expected a text");
        const std::string name = nameField ? nameField->get<std::string>() : std::string("GameObject");
        const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        if (unknown) Fail(path, "unknown key '" + *unknown + "'");

        auto go = GameObject::CreateDetached(name);
        if (ownRoot) pathRoot = go.get();
        try {
            if (tag) go->SetTag(tag->get<std::string>());
            if (layer) go->SetLayer(JsonInt(entry, "layer", 0, 0, kMaxLayer));
            if (active) go->SetActive(active->get<bool>());
        } catch (const json::exception& e) {
            Fail(path, std::string("bad tag, layer or active: ") + e.what());
        } catch (const std::runtime_error& e) {
            Fail(path, e.what());
        }
        Transform* t = go->transform();
        auto readVector = [&](const char* key, const json* field, Vector3& out) {
            if (!field) return false;
            try {
                FieldCodec<Vector3>::Read(out, ValueFromJson(*field), nullptr);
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
            if (!components->is_array()) Fail(path, "field 'components': expected a list");
            for (json& c : *components) AddComponent(*go, c, path, pathRoot);
        }
        if (children) {
            if (!children->is_array()) Fail(path, "field 'children': expected a list");
            for (json& child : *children) {
                go->transform()->AdoptDetached(Build(std::move(child), path, pathRoot, depth + 1));
            }
        }
        FreeJson(entry);
        return go;
    }

    void AddComponent(GameObject& go, json& entry, const std::string& path, GameObject* pathRoot) {
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
            Fail(path, "a component entry needs a \"type\"");
        const std::string typeName = entry["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
        if (!type || !type->create) Fail(path, "unknown component type \"" + typeName + "\"");
        Component* c = go.AddComponent(*type);
        std::vector<std::pair<const FieldInfo*, json>> fields;
        for (auto& [key, value] : *entry.get_ptr<json::object_t*>()) {
            if (std::string_view(key) == "type") continue;
            if (std::string_view(key) == "enabled") {
                auto* b = dynamic_cast<Behaviour*>(c);
                if (!b || !value.is_boolean()) Fail(path, typeName + ": field 'enabled': expected true or false");
                b->SetEnabled(value.get<bool>());
                continue;
            }
            const FieldInfo* field = type->FindField(key);
            if (!field) Fail(path, typeName + ": unknown field '" + key + "'");
            fields.emplace_back(field, std::move(value));
        }
        if (!fields.empty()) pending_.push_back({c, pathRoot, path, std::move(fields)});
    }

    void ApplyFields(const std::vector<GameObject*>& fileRoots) {
        for (PendingFields& p : pending_) {
            Resolver resolver(p.component->gameObject(), p.pathRoot, fileRoots);
            for (auto& [field, value] : p.fields) {
                try {
                    field->set(*p.component, ValueFromJson(value), &resolver);
                } catch (const FieldError& e) {
                    Fail(p.objectPath, p.component->GetType().name + ": field '" + field->name + "': " + e.what());
                }
                FreeJson(value);
            }
        }
    }

    // Paths that would start at the file's roots start at `root` instead.
    void ResolveFilePathsFrom(GameObject* root) {
        for (PendingFields& p : pending_)
            if (!p.pathRoot) p.pathRoot = root;
    }

private:
    class Resolver : public HandleResolver {
    public:
        Resolver(GameObject* owner, GameObject* pathRoot, const std::vector<GameObject*>& fileRoots)
            : owner_(owner), pathRoot_(pathRoot), fileRoots_(fileRoots) {}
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
        static GameObject* Relative(GameObject* from, const std::string& path) {
            Transform* at = from->transform();
            for (size_t start = 0; at && start < path.size();) {
                const size_t slash = std::min(path.find('/', start), path.size());
                const std::string_view part(path.data() + start, slash - start);
                start = slash + 1;
                if (part.empty() || part == ".") continue;
                if (part == "..") {
                    at = at->parent();
                    continue;
                }
                Transform* next = nullptr;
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
        const std::vector<GameObject*>& fileRoots_;
    };

    AssetStore& assets_;
    std::filesystem::path file_;
    std::vector<PendingFields> pending_;
};

}  // namespace

json SceneLoader::ReadJson(const std::filesystem::path& file) { return ReadJsonFile(file); }

SceneFileContents SceneLoader::LoadScene(const std::filesystem::path& file) { return BuildScene(ReadJson(file), file); }

SceneFileContents SceneLoader::BuildScene(json document, const std::filesystem::path& file) {
    try {
        return BuildSceneUnchecked(std::move(document), file);
    } catch (const json::exception& e) {
        throw ContentError(file.string() + ": " + e.what());
    } catch (const FieldError& e) {
        throw ContentError(file.string() + ": " + e.what());
    }
}

SceneFileContents SceneLoader::BuildSceneUnchecked(json document, const std::filesystem::path& file) {
    Builder builder(assets_, file);
    if (!document.is_object()) builder.Fail("", "expected a scene object");
    SceneFileContents out;
    out.name = document.value("name", file.stem().string());
    if (document.contains("settings")) out.settings = ValueFromJson(document["settings"]);
    if (document.contains("objects")) {
        if (!document["objects"].is_array()) builder.Fail("", "field 'objects': expected a list");
        // Each entry is built from the document itself, taken apart as it goes, not from a copy.
        for (json& entry : document["objects"]) out.roots.push_back(builder.Build(std::move(entry), "", nullptr));
    }
    FreeJson(document);
    std::vector<GameObject*> roots;
    for (auto& r : out.roots) roots.push_back(r.get());
    builder.ApplyFields(roots);
    return out;
}

std::unique_ptr<GameObject> SceneLoader::LoadTemplate(const std::filesystem::path& file) {
    json document = ReadJson(file);
    try {
        return BuildTemplate(std::move(document), file);
    } catch (const json::exception& e) {
        throw ContentError(file.string() + ": " + e.what());
    }
}

std::unique_ptr<GameObject> SceneLoader::BuildTemplate(nlohmann::json document, const std::filesystem::path& file) {
    Builder builder(assets_, file);
    std::unique_ptr<GameObject> root = builder.Build(std::move(document), "", nullptr);
    // A template's paths are relative to its root object, as they are when a scene places it.
    builder.ResolveFilePathsFrom(root.get());
    builder.ApplyFields({root.get()});
    return root;
}

}  // namespace engine
