/*
 * Holds the build list and the one active scene, and swaps that scene for another. A request only
 * fills the single pending slot; ProcessRequests later empties it, in one call for a plain request
 * and in two or more for an asynchronous one. Those loads and the immediate ones all end in
 * Replace, the only place where the active scene changes after construction. The list itself is
 * filled once, in the constructor, so a checked index stays valid.
 */
#include "engine/runtime/scene_manager.h"

#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "engine/runtime/assets.h"
#include "engine/runtime/content_json.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/scene.h"
#include "engine/runtime/scene_loader.h"

#include <nlohmann/json.hpp>

namespace engine {

// The empty "Untitled" scene, with index -1, gives active() something to refer to before the first
// load.
SceneList::SceneList(Engine& engine, std::filesystem::path contentDir)
    : engine_(engine), contentDir_(std::move(contentDir)), active_(std::make_unique<Scene>("Untitled", -1)) {
    const auto listFile = contentDir_ / "scenes" / "build_list.json";
    std::error_code ec;
    // A missing list is no error: the count stays 0 and scenes can still be loaded by file.
    if (!std::filesystem::exists(listFile, ec)) return;
    nlohmann::json list = SceneLoader::ReadJson(listFile);
    if (!list.is_object() || !list.contains("scenes") || !list["scenes"].is_array())
        throw ContentError(listFile.string() + ": expected {\"scenes\": [{\"name\": ..., \"file\": ...}, ...]}");
    // An entry's position becomes its build index. Each earlier entry was either stored or threw,
    // so entries_.size() is the index of the one being read.
    for (const auto& e : list["scenes"]) {
        if (!e.is_object() || !e.contains("name") || !e.contains("file") || !e["name"].is_string() || !e["file"].is_string())
            throw ContentError(listFile.string() + ": scene " + std::to_string(entries_.size()) + ": needs a name and a file");
        const std::string name = e["name"].get<std::string>();
        if (IndexOf(name))
            throw ContentError(listFile.string() + ": scene " + std::to_string(entries_.size()) + ": the name \"" + name +
                               "\" is already used by scene " + std::to_string(*IndexOf(name)));
        auto file = SceneFileNamed(e["file"].get<std::string>());
        if (!file)
            throw ContentError(listFile.string() + ": scene \"" + name + "\": the file \"" + e["file"].get<std::string>() +
                               "\" is not a file under " + (contentDir_ / "scenes").string());
        entries_.push_back({name, *file});
    }
}

// Defined here because Scene is incomplete in the header and unique_ptr needs the full type to
// delete it.
SceneList::~SceneList() = default;

std::optional<std::filesystem::path> SceneList::SceneFileNamed(const std::string& name) const {
    namespace fs = std::filesystem;
    if (name.empty()) return std::nullopt;
    fs::path file = contentDir_ / "scenes" / name;
    // "cave" becomes "cave.json" and "cave.v2" becomes "cave.v2.json"; "cave.json" stays as it is.
    if (file.extension() != ".json") file += ".json";
    std::error_code ec;
    // Resolved through links and "..", the file must still lie under the content folder.
    const fs::path real = fs::weakly_canonical(file, ec);
    const fs::path root = fs::weakly_canonical(contentDir_, ec);
    if (ec || !fs::is_regular_file(real, ec)) return std::nullopt;
    // With root /c, /c/scenes/a.json gives scenes/a.json and passes, while /d/a.json gives
    // ../d/a.json and is refused. The result is empty when no relative path exists, as between two
    // drives.
    const fs::path inside = real.lexically_relative(root);
    if (inside.empty() || *inside.begin() == "..") return std::nullopt;
    return file;
}

std::optional<int> SceneList::IndexOf(const std::string& name) const {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].name == name) return static_cast<int>(i);
    return std::nullopt;
}

const std::string& SceneList::NameOf(int index) const {
    // Static, so the reference returned for a bad index outlives the call.
    static const std::string none;
    return index >= 0 && index < count() ? entries_[static_cast<size_t>(index)].name : none;
}

bool SceneList::Request(int index) {
    if (index < 0 || index >= count()) {
        LogError("there is no scene with build index {}", index);
        return false;
    }
    // The index was checked above, so ProcessRequests can use it on entries_ without another
    // check.
    pending_ = Pending{index, nullptr, 0, nullptr};
    return true;
}

bool SceneList::Request(const std::string& name) {
    if (auto i = IndexOf(name)) return Request(*i);
    LogError("there is no scene named \"{}\" in the build list", name);
    return false;
}

std::shared_ptr<AsyncOperation> SceneList::RequestAsync(int index) {
    auto op = std::make_shared<AsyncOperation>();
    if (index < 0 || index >= count()) {
        LogError("there is no scene with build index {}", index);
        // The caller gets a finished operation, not null, so code waiting on isDone does not wait
        // forever. Progress stays 0.
        op->isDone = true;
        return op;
    }
    pending_ = Pending{index, op, 0, nullptr};
    return op;
}

std::shared_ptr<AsyncOperation> SceneList::RequestAsync(const std::string& name) {
    // An unknown name turns into -1, which fails the range check and is logged as that index.
    return RequestAsync(IndexOf(name).value_or(-1));
}

void SceneList::LoadNow(int index) {
    if (index < 0 || index >= count()) throw ContentError("there is no scene with build index " + std::to_string(index));
    LoadFileNow(entries_[static_cast<size_t>(index)].file, index);
}

void SceneList::LoadFileNow(const std::filesystem::path& file, int buildIndex) {
    // The new scene is built in full before Replace runs, so a ContentError from the loader leaves
    // the active scene untouched.
    Replace(SceneLoader(engine_.assets()).LoadScene(file), buildIndex);
}

void SceneList::ProcessRequests() {
    if (!pending_) return;
    Pending& p = *pending_;
    const auto& file = entries_[static_cast<size_t>(p.index)].file;
    if (!p.async) {
        // The slot is emptied before loading, so a request made during the load is kept for the
        // next call. From the reset on, p is dangling; file still refers into entries_.
        Pending done = std::move(*pending_);
        pending_.reset();
        LoadFileNow(file, done.index);
        return;
    }
    // Asynchronous: read the file in one frame, build and activate in a later one.
    if (p.stage == 0) {
        p.document = std::shared_ptr<ContentJsonDoc>(ContentJsonDoc::FromFile(file));
        p.async->progress = 0.9f;
        p.stage = 1;
        return;
    }
    // While activation is held, the parsed document waits in the slot and this test repeats on
    // each call.
    if (!p.async->allowSceneActivation) return;
    Pending done = std::move(*pending_);
    pending_.reset();
    // Stage 0 stored this type behind the void pointer, and done keeps it alive through the build.
    const auto& document = *std::static_pointer_cast<ContentJsonDoc>(done.document);
    Replace(SceneLoader(engine_.assets()).BuildScene(document, file), done.index);
    // Set only after Replace, so whoever sees isDone finds the new scene already active.
    done.async->progress = 1;
    done.async->isDone = true;
}

void SceneList::Replace(SceneFileContents contents, int buildIndex) {
    // Scene changes are the quiet moments to fold the settings journal into the database.
    PrefsStore::Current().Checkpoint();
    // The old scene is unloaded while it is still the active one; the assignment to active_ below
    // then destroys it.
    engine_.UnloadScene(*active_);
    auto scene = std::make_unique<Scene>(contents.name, buildIndex);
    scene->SetSettings(std::move(contents.settings));
    active_ = std::move(scene);
    std::vector<GameObject*> roots;
    for (auto& r : contents.roots) {
        // The pointer is saved first, since release() leaves r null. Activity is refreshed only
        // once all the roots are in the scene, and SceneLoaded comes last.
        roots.push_back(r.get());
        active_->InsertRoot(r.release(), -1);
    }
    GameObject::RefreshHierarchyActive(roots);
    engine_.SceneLoaded(*active_);
}

// The result is dropped: a bad index or name is only logged and the current scene stays.
void SceneManager::LoadScene(int buildIndex) { Engine::Current().scenes().Request(buildIndex); }
void SceneManager::LoadScene(const std::string& name) { Engine::Current().scenes().Request(name); }
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    return Engine::Current().scenes().RequestAsync(buildIndex);
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    return Engine::Current().scenes().RequestAsync(name);
}
// Still the old scene after a request, until ProcessRequests has carried it out.
Scene& SceneManager::GetActiveScene() { return Engine::Current().activeScene(); }
int SceneManager::sceneCountInBuildSettings() { return Engine::Current().scenes().count(); }

}  // namespace engine
