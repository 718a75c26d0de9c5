#pragma once
// Assets named in content. Templates (prefabs and level templates) are files under prefabs/ and
// levels/, named by file stem; a template is read the first time it is used. Other modules add
// their own asset kinds with a static `Load(AssetStore&, name)`.
#include "engine/runtime/value.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class GameObject;
class Transform;

// A template: an inert tree of objects that Instantiate copies.
class Prefab {
  public:
    Prefab(std::string assetName, std::unique_ptr<GameObject> root);
    ~Prefab();
    const std::string& assetName() const { return assetName_; }
    GameObject* root() const { return root_.get(); }
    // Gives up the tree, for a template placed as it is rather than copied.
    std::unique_ptr<GameObject> TakeRoot();
    static std::unique_ptr<Prefab> Load(class AssetStore& store, const std::string& name);

  private:
    std::string assetName_;
    std::unique_ptr<GameObject> root_;
};

class AssetStore {
  public:
    explicit AssetStore(std::filesystem::path contentDir);
    ~AssetStore();
    const std::filesystem::path& contentDir() const { return contentDir_; }

    // The file of a template, by name; empty when there is none.
    std::optional<std::filesystem::path> TemplateFile(const std::string& name) const;
    // Whether the template is a level's (under levels/): a scene places it once.
    bool IsLevelTemplate(const std::string& name) const;

    // Builds an asset from the text of content/<file> with `parse(text)`. A missing file or a
    // parse that throws gives null and is reported naming the file, the kind and the asset: it
    // ends the current run as broken content, and is logged when no engine runs.
    template <class T, class Parse>
    std::unique_ptr<T> LoadText(const std::filesystem::path& file, const char* kind,
                                const std::string& name, Parse&& parse) const {
        std::string text;
        const std::filesystem::path path = contentDir_ / file;
        if (!ReadText(path, text)) {
            ReportLoadError(kind, name, path, "cannot be read");
            return nullptr;
        }
        try {
            return parse(text);
        } catch (const std::exception& e) {
            ReportLoadError(kind, name, path, e.what());
            return nullptr;
        }
    }
    std::vector<std::string> TemplateNames() const;

    static bool ReadText(const std::filesystem::path& path, std::string& text);
    static void ReportLoadError(const char* kind, const std::string& name,
                                const std::filesystem::path& path, const std::string& why);

    template <class T>
    T* Get(const std::string& name) {
        auto& kind = caches_[std::type_index(typeid(T))];
        if (auto it = kind.find(name); it != kind.end()) return static_cast<T*>(it->second.get());
        std::unique_ptr<T> loaded = T::Load(*this, name);
        T* raw = loaded.get();
        kind[name] =
            std::shared_ptr<void>(loaded.release(), [](void* p) { delete static_cast<T*>(p); });
        return raw;
    }
    // Drops an asset, so that the next Get reads it again.
    template <class T>
    void Forget(const std::string& name) {
        if (auto kind = caches_.find(std::type_index(typeid(T))); kind != caches_.end())
            kind->second.erase(name);
    }
    void Clear() { caches_.clear(); }

  private:
    std::filesystem::path contentDir_;
    std::map<std::string, std::filesystem::path> templateFiles_;
    std::map<std::type_index, std::map<std::string, std::shared_ptr<void>>> caches_;
};

// A field naming an asset. Empty names read as no asset.
template <class T>
struct Asset {
    std::string name;
    Asset() = default;
    Asset(std::string n) : name(std::move(n)) {}
    T* Get() const;
    explicit operator bool() const { return !name.empty(); }
    friend bool operator==(const Asset&, const Asset&) = default;
};

using PrefabRef = Asset<Prefab>;

template <class T>
struct FieldCodec<Asset<T>> {
    static Value Write(const Asset<T>& a) {
        return a.name.empty() ? Value() : Value(AssetName{a.name});
    }
    static void Read(Asset<T>& out, const Value& v, const HandleResolver*) {
        if (v.IsNull())
            out.name.clear();
        else if (const std::string* s = v.As<std::string>())
            out.name = *s;
        else if (const AssetName* a = v.As<AssetName>())
            out.name = a->name;
        else
            throw FieldError("expected an asset name, found " + v.ToText());
    }
};

GameObject* Instantiate(const PrefabRef& prefab);
GameObject* Instantiate(const PrefabRef& prefab, Transform* parent);
GameObject* Instantiate(const PrefabRef& prefab, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);

}  // namespace engine

#include "engine/runtime/engine.h"

namespace engine {
template <class T>
T* Asset<T>::Get() const {
    return name.empty() ? nullptr : Engine::Current().assets().Get<T>(name);
}
}  // namespace engine
