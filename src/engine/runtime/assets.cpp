/*
 * Finds content by name and loads it. The store's constructor walks the template folders once and
 * records each file under its bare name; later lookups use only that record, so a file added
 * afterwards is not found. Loading a prefab goes from name to path to SceneLoader, and the prefab
 * owns the resulting root until TakeRoot gives it away.
 */
#include "engine/runtime/assets.h"

#include "engine/platform/log.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/scene_loader.h"

#include <fmt/core.h>

#include <fstream>
#include <sstream>

namespace engine {

Prefab::Prefab(std::string assetName, std::unique_ptr<GameObject> root)
    : assetName_(std::move(assetName)), root_(std::move(root)) {}
Prefab::~Prefab() = default;
// Leaves the prefab without a root, so a second call returns null.
std::unique_ptr<GameObject> Prefab::TakeRoot() {
    return std::move(root_);
}

// When the file cannot be opened, text keeps its old value; an empty file gives true and an empty
// text.
bool AssetStore::ReadText(const std::filesystem::path& path, std::string& text) {
    std::ifstream in(path);
    if (!in) return false;
    std::stringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

void AssetStore::ReportLoadError(const char* kind, const std::string& name,
                                 const std::filesystem::path& path, const std::string& why) {
    const std::string message = fmt::format("{}: {} '{}': {}", path.string(), kind, name, why);
    // Broken content ends a run; outside one (tools, tests) the null asset is the answer.
    if (Engine* engine = Engine::CurrentOrNull())
        engine->Fail(message);
    else
        LogError("{}", message);
}

std::unique_ptr<Prefab> Prefab::Load(AssetStore& store, const std::string& name) {
    auto file = store.TemplateFile(name);
    if (!file)
        throw ContentError("no template named \"" + name + "\" under " +
                           store.contentDir().string());
    return std::make_unique<Prefab>(name, SceneLoader(store).LoadTemplate(*file));
}

AssetStore::AssetStore(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {
    namespace fs = std::filesystem;
    // Prefabs are walked first, so a prefab wins over a level of the same name.
    for (const char* folder : {"prefabs", "levels"}) {
        const fs::path dir = contentDir_ / folder;
        std::error_code ec;
        // A missing folder is skipped, leaving a store without those templates.
        if (!fs::is_directory(dir, ec)) continue;
        for (auto it = fs::recursive_directory_iterator(dir, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file() || it->path().extension() != ".json") continue;
            // Subfolders are not part of the name: prefabs/trees/oak.json is "oak", so names must
            // be unique across both folders.
            const std::string name = it->path().stem().string();
            auto [pos, added] = templateFiles_.emplace(name, it->path());
            if (!added)
                LogWarn("two templates are named \"{}\": {} and {}; the first is used", name,
                        pos->second.string(), it->path().string());
        }
    }
}

AssetStore::~AssetStore() = default;

std::optional<std::filesystem::path> AssetStore::TemplateFile(const std::string& name) const {
    auto it = templateFiles_.find(name);
    if (it == templateFiles_.end()) return std::nullopt;
    return it->second;
}

bool AssetStore::IsLevelTemplate(const std::string& name) const {
    auto it = templateFiles_.find(name);
    // Only files directly in levels count: levels/a.json does, levels/old/a.json does not. A level
    // whose name a prefab already took gives false as well.
    return it != templateFiles_.end() && it->second.parent_path() == contentDir_ / "levels";
}

std::vector<std::string> AssetStore::TemplateNames() const {
    std::vector<std::string> out;
    for (const auto& [name, file] : templateFiles_) out.push_back(name);
    return out;
}

}  // namespace engine
