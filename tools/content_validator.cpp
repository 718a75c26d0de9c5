/*
 * Checks a content folder against a Contract and returns the problems found as a Report, loading
 * files with the engine's own readers. ValidateContent makes a Validator for one call of Run,
 * which starts an engine on the folder and then makes its passes in a fixed order. The build list
 * pass fills the level list and keeps the gameplay scene, the template pass fills the template
 * map, and the mission level and record checks read what those two left behind. A file that fails
 * to load becomes a problem and the passes go on, but a missing folder or an engine that cannot
 * start ends the run. Loaded objects must be released before the engine is.
 */
#include "content_validator.h"

#include "mission_record_rules.h"

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"
#include "engine/audio/audio_clip.h"
#include "engine/input/bindings.h"
#include "engine/runtime/assets.h"
#include "engine/runtime/component.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/scene_loader.h"
#include "engine/runtime/transform.h"
#include "engine/runtime/type_info.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace tools {

namespace fs = std::filesystem;
using engine::Component;
using engine::GameObject;
using engine::Value;

namespace {

using Roots = std::vector<GameObject*>;

// Calls `visit(object, path)` for every object of the trees, parents first.
void Walk(const Roots& roots, const std::function<void(GameObject&, const std::string&)>& visit) {
    // A std::function, because the lambda calls itself through the reference it captures. Paths
    // are names joined with slashes, such as World/Camera, and are not unique when siblings share
    // a name.
    std::function<void(GameObject&, const std::string&)> down = [&](GameObject& go,
                                                                    const std::string& path) {
        visit(go, path);
        for (engine::Transform* child : go.transform()->children())
            down(*child->gameObject(), path + "/" + child->gameObject()->name());
    };
    for (GameObject* root : roots) down(*root, root->name());
}

// The pointer is borrowed from the tree that was searched, so it is good for as long as the Loaded
// that owns that tree.
struct Found {
    GameObject* object = nullptr;
    std::string path;
    bool active = false;  // active in its tree, as the object would be once its scene loads
};

// The first object named so, in the order a find by name walks a scene.
std::optional<Found> FindByName(const Roots& roots, const std::string& name) {
    std::optional<Found> found;
    std::function<void(GameObject&, const std::string&, bool)> down =
        [&](GameObject& go, const std::string& path, bool parentActive) {
            // An object whose own flag is on still counts as inactive under an inactive parent, so
            // the state is carried down the walk.
            const bool active = parentActive && go.activeSelf();
            // An active match beats an inactive one met earlier. With an inactive Old/Camera
            // followed by an active Rig/Camera the result is Rig/Camera; with no active match the
            // first inactive one stays, which lets callers report "inactive" instead of "missing".
            if (go.name() == name && (!found || (active && !found->active)))
                found = Found{&go, path, active};
            // Once an active match is held, the calls still to come for siblings return here and
            // cannot replace it.
            if (found && found->active) return;
            for (engine::Transform* child : go.transform()->children())
                down(*child->gameObject(), path + "/" + child->gameObject()->name(), active);
        };
    for (GameObject* root : roots) {
        down(*root, root->name(), true);
        if (found && found->active) break;
    }
    return found;
}

// Looks one level down and ignores the active flag, unlike FindByName. With two children of one
// name the first wins.
GameObject* DirectChild(GameObject& parent, const std::string& name) {
    for (engine::Transform* child : parent.transform()->children())
        if (child->gameObject()->name() == name) return child->gameObject();
    return nullptr;
}

// Tests with IsA, not for the same type, so a component derived from the wanted type satisfies the
// requirement too.
bool HasComponent(const GameObject& go, const engine::TypeInfo& type) {
    return std::any_of(go.Components().begin(), go.Components().end(),
                       [&](const Component* c) { return c->GetType().IsA(type); });
}

// Goes down through arrays and map values, so a name nested in a list of structures is found as
// well. Map keys are not looked at.
void CollectAssetNames(const Value& v, std::vector<std::string>& out) {
    if (const auto* a = v.As<engine::AssetName>()) {
        // An empty name is an unset reference and not a missing asset. Where a level list may not
        // have one, ReadLevelList reports it.
        if (!a->name.empty()) out.push_back(a->name);
    } else if (const auto* list = v.As<Value::Array>()) {
        for (const Value& e : *list) CollectAssetNames(e, out);
    } else if (const auto* map = v.As<Value::Map>()) {
        for (const auto& [key, e] : *map) CollectAssetNames(e, out);
    }
}

// One loaded file: its trees, kept alive while the checks look at them.
struct Loaded {
    std::string file;  // relative to the content folder
    // Stays empty for a template.
    std::string sceneName;
    // owned keeps the objects alive and roots holds plain pointers to the same ones. Moving a
    // Loaded moves the unique_ptrs but not the objects, so roots stays valid in the template map
    // and in gameplay_.
    std::vector<std::unique_ptr<GameObject>> owned;
    Roots roots;
};

class Validator {
  public:
    // The contract is kept by reference and must outlive the Validator.
    Validator(fs::path contentDir, const Contract& contract)
        : dir_(std::move(contentDir)), c_(contract) {}

    // Meant to be called once per Validator, since it moves the report out on return.
    Report Run() {
        std::error_code ec;
        if (!fs::is_directory(dir_, ec)) {
            report_.Add(dir_.string(), "", "not a content folder");
            return std::move(report_);
        }
        std::unique_ptr<engine::Engine> engine;
        try {
            // Any failure to start is filed under the build list. The later passes need the
            // engine's asset store, so the run ends here with this one problem.
            engine = std::make_unique<engine::Engine>(engine::EngineConfig{dir_});
        } catch (const std::exception& e) {
            report_.Add(
                "scenes/build_list.json", "",
                Strip(e.what(), dir_ / "scenes/build_list.json") + " (nothing else was checked)");
            return std::move(report_);
        }
        // Borrowed from the engine, which is local to Run; the methods that load files or look up
        // assets may be called only between here and the return.
        assets_ = &engine->assets();
        CheckTemplateNames();
        const std::set<fs::path> listed = CheckBuildList();
        CheckOtherScenes(listed);
        CheckTemplates();
        // Needs levelList_ from CheckBuildList and templates_ from CheckTemplates. Run earlier, it
        // would find them empty and pass over its rules in silence.
        CheckMissionLevels();
        CheckTextAssets();
        if (c_.missionRecords) CheckRecords();
        // The engine is destroyed when Run returns, while members live on until the Validator
        // goes, so objects kept in them have to be released by hand first.
        templates_.clear();  // before the engine goes
        gameplay_.reset();
        return std::move(report_);
    }

  private:
    // generic_string gives forward slashes on every platform, so reported paths compare equal to
    // text such as "scenes/play.json".
    std::string Rel(const fs::path& file) const {
        return file.lexically_relative(dir_).generic_string();
    }

    // The loader's messages start with the file's full path; the report names it already.
    static std::string Strip(const std::string& message, const fs::path& file) {
        // Cut off only when the message begins with it. For play.json, the full path followed by
        // ": object 'World/Camera': ..." becomes "object 'World/Camera': ...".
        const std::string prefix = file.string() + ": ";
        return message.rfind(prefix, 0) == 0 ? message.substr(prefix.size()) : message;
    }

    std::optional<Loaded> LoadScene(const fs::path& file) {
        // Counted before the load, so a file that turns out to be broken still counts as checked.
        ++report_.filesChecked;
        Loaded out{Rel(file), {}, {}, {}};
        try {
            engine::SceneFileContents contents = engine::SceneLoader(*assets_).LoadScene(file);
            out.sceneName = contents.name;
            out.owned = std::move(contents.roots);
        } catch (const std::exception& e) {
            report_.Add(out.file, "", Strip(e.what(), file));
            return std::nullopt;
        }
        // Taken after the move into owned, and needed before CheckFields, which walks roots.
        for (auto& r : out.owned) out.roots.push_back(r.get());
        CheckFields(out);
        return out;
    }

    // A template gives exactly one root, which is why CheckLevelSkeleton and CheckMissionLevels
    // can take roots.front().
    std::optional<Loaded> LoadTemplate(const fs::path& file) {
        ++report_.filesChecked;
        Loaded out{Rel(file), {}, {}, {}};
        try {
            out.owned.push_back(engine::SceneLoader(*assets_).LoadTemplate(file));
        } catch (const std::exception& e) {
            report_.Add(out.file, "", Strip(e.what(), file));
            return std::nullopt;
        }
        out.roots.push_back(out.owned.back().get());
        CheckFields(out);
        return out;
    }

    // Two template files with one name: the game uses only the first.
    void CheckTemplateNames() {
        // Keyed by file name without folder or extension, across both folders:
        // prefabs/old/level_a.json and levels/level_a.json share the name level_a.
        std::map<std::string, fs::path> seen;
        for (const char* folder : {"prefabs", "levels"}) {
            std::error_code ec;
            // A content folder need not have both; an absent one is passed over without a problem.
            if (!fs::is_directory(dir_ / folder, ec)) continue;
            std::vector<fs::path> files;
            // increment(ec) in place of ++ makes a folder that cannot be read end the walk instead
            // of throwing.
            for (auto it = fs::recursive_directory_iterator(dir_ / folder, ec);
                 !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
                if (it->is_regular_file() && it->path().extension() == ".json")
                    files.push_back(it->path());
            for (const fs::path& f : files) {
                auto [pos, added] = seen.emplace(f.stem().string(), f);
                if (!added && assets_->TemplateFile(f.stem().string()) != f)
                    report_.Add(Rel(f), "",
                                "another template has the name \"" + f.stem().string() + "\" (" +
                                    Rel(pos->second) + "); this one is never used");
            }
        }
    }

    // Returns the normalised paths of the listed scenes, including those that are missing or fail
    // to load, so that CheckOtherScenes does not load and report them a second time.
    std::set<fs::path> CheckBuildList() {
        const fs::path listFile = dir_ / "scenes" / "build_list.json";
        std::set<fs::path> listed;
        std::error_code ec;
        if (!fs::exists(listFile, ec)) {
            report_.Add(Rel(listFile), "", "there is no build list");
            return listed;
        }
        ++report_.filesChecked;
        const nlohmann::json list =
            engine::SceneLoader::ReadJson(listFile);  // the engine has read it already
        const auto& entries = list["scenes"];
        // Compares position by position, so swapping Intro and Play gives two problems, one for
        // index 0 and one for index 1. Entries beyond the contract's list are allowed, and the
        // loop below still loads them.
        for (size_t i = 0; i < c_.buildList.size(); ++i) {
            const std::string& wanted = c_.buildList[i];
            if (i >= entries.size()) {
                report_.Add(Rel(listFile), "",
                            "build index " + std::to_string(i) + " must be the scene \"" + wanted +
                                "\"; the list ends before it");
            } else if (entries[i]["name"] != wanted) {
                report_.Add(Rel(listFile), "",
                            "build index " + std::to_string(i) + " must be the scene \"" + wanted +
                                "\", not \"" + entries[i]["name"].get<std::string>() + "\"");
            }
        }
        for (const auto& entry : entries) {
            const std::string name = entry["name"].get<std::string>();
            const fs::path file = dir_ / "scenes" / entry["file"].get<std::string>();
            // Normalised, so that an entry written as "./play.json" equals the path the directory
            // walk gives for the same file.
            listed.insert(file.lexically_normal());
            if (!fs::exists(file, ec)) {
                report_.Add(Rel(listFile), "", "scene \"" + name + "\": no file " + Rel(file));
                continue;
            }
            std::optional<Loaded> scene = LoadScene(file);
            if (!scene) continue;
            // A scene that reloads itself does so by its own name, which must be its build-list
            // name.
            if (scene->sceneName != name)
                report_.Add(scene->file, "",
                            "the scene calls itself \"" + scene->sceneName +
                                "\" but the build list names it \"" + name + "\"");
            // Goes by the build-list name even if the scene calls itself something else, so a
            // wrong inner name does not hide the contract's other problems.
            CheckSceneContract(*scene, name);
            if (name == c_.levelListScene) {
                // Must come before the move on the next line, which leaves scene without its
                // objects. Scenes other than this one are freed at the end of their turn of the
                // loop.
                ReadLevelList(*scene);
                gameplay_ = std::move(scene);
            }
        }
        return listed;
    }

    // Scene files outside the build list (opened with --scene) are checked as files.
    void CheckOtherScenes(const std::set<fs::path>& listed) {
        std::error_code ec;
        std::vector<fs::path> files;
        for (auto it = fs::directory_iterator(dir_ / "scenes", ec);
             !ec && it != fs::directory_iterator(); it.increment(ec))
            if (it->is_regular_file() && it->path().extension() == ".json" &&
                it->path().filename() != "build_list.json" &&
                !listed.count(it->path().lexically_normal()))
                files.push_back(it->path());
        // Directory order is unspecified; sorting makes the report come out the same on each run.
        std::sort(files.begin(), files.end());
        // The result is dropped because LoadScene has already reported load and field problems.
        // The scene contract is not applied to these.
        for (const fs::path& f : files) LoadScene(f);
    }

    void CheckTemplates() {
        for (const std::string& name : assets_->TemplateNames()) {
            // Loads the file the store resolves the name to, which is the one the game would use
            // when two files share a name.
            const fs::path file = *assets_->TemplateFile(name);
            std::optional<Loaded> loaded = LoadTemplate(file);
            if (!loaded) continue;
            // Looks at the first folder of the relative path: levels/level_a.json is a level,
            // while prefabs/levels/x.json would not be.
            const bool isLevel = file.lexically_relative(dir_).begin()->string() == "levels";
            if (isLevel) CheckLevelSkeleton(*loaded);
            // A template that failed to load is left out of the map, so CheckMissionLevels passes
            // it over and does not report it twice.
            templates_.emplace(name, std::move(*loaded));
        }
    }

    // Clips, controllers, sound recipes and bindings, read by the game's own readers.
    void CheckTextAssets() {
        using Reader = std::function<void(const std::string& text, const std::string& name)>;
        // The parsed results are thrown away; a reader shows that a file is bad by throwing.
        const std::pair<const char*, Reader> kinds[] = {
            {"anim/clips", [](const std::string& t, const std::string& n) { engine::AnimationClip::Parse(t, n); }},
            {"anim", [](const std::string& t, const std::string& n) { engine::AnimatorController::Parse(t, n); }},
            {"audio", [](const std::string& t, const std::string& n) { engine::AudioClip::Synthesise(t, n); }},
            {"input", [](const std::string& t, const std::string&) { engine::Bindings::Parse(t); }},
        };
        for (const auto& [folder, read] : kinds) {
            std::error_code ec;
            std::vector<fs::path> files;
            // Not recursive, so the anim row does not hand the clips in anim/clips to the
            // controller reader. A folder that does not exist sets ec and gives no files and no
            // problem.
            for (auto it = fs::directory_iterator(dir_ / folder, ec); !ec && it != fs::directory_iterator();
                 it.increment(ec))
                if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
            std::sort(files.begin(), files.end());
            for (const fs::path& file : files) {
                ++report_.filesChecked;
                std::string text;
                if (!engine::AssetStore::ReadText(file, text)) {
                    report_.Add(Rel(file), "", "cannot be read");
                    continue;
                }
                // The try is inside the loop, so one bad file does not keep the rest from being
                // read.
                try {
                    read(text, file.stem().string());
                } catch (const std::exception& e) {
                    report_.Add(Rel(file), "", e.what());
                }
            }
        }
    }

    void CheckSceneContract(const Loaded& scene, const std::string& sceneName) {
        for (const SceneRequirements& req : c_.scenes) {
            if (sceneName != req.scene) continue;
            for (const RequiredObject& wanted : req.objects) {
                std::optional<Found> found = FindByName(scene.roots, wanted.name);
                if (!found) {
                    report_.Add(scene.file, "",
                                "the scene needs an object named \"" + wanted.name + "\"");
                    continue;
                }
                // No continue here: the components are checked as well, so an inactive object that
                // also lacks one gives two problems.
                if (!found->active)
                    report_.Add(scene.file, found->path,
                                "is inactive when the scene loads, so a find by name misses it");
                for (const std::string& typeName : wanted.components) {
                    const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find(typeName);
                    // A component type the registry does not know is skipped, as there is nothing
                    // to compare the object's components with.
                    if (type && !HasComponent(*found->object, *type))
                        report_.Add(scene.file, found->path, "needs a " + typeName + " component");
                }
            }
        }
    }

    void CheckLevelSkeleton(const Loaded& level) {
        GameObject& root = *level.roots.front();
        // Compares the number of children only, not what they are. With a minimum of 3, a root
        // with 2 is reported as "it has 2".
        if (root.transform()->children().size() < static_cast<size_t>(c_.levelMinChildren))
            report_.Add(level.file, root.name(),
                        "a level needs the briefing camera start, its target and the vantage point "
                        "as its first " +
                            std::to_string(c_.levelMinChildren) + " children; it has " +
                            std::to_string(root.transform()->children().size()));
        // An empty name in the contract turns this check off.
        if (!c_.levelPeopleChild.empty() && !DirectChild(root, c_.levelPeopleChild))
            report_.Add(level.file, root.name(),
                        "a level needs a child named \"" + c_.levelPeopleChild + "\"");
    }

    // The gameplay scene's list of level templates, by mission index.
    void ReadLevelList(const Loaded& scene) {
        const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find(c_.levelListType);
        if (!type) return;
        const Component* holder = nullptr;
        std::string holderPath;
        // Walk cannot be stopped early, so the test on holder inside is what keeps the first match
        // when several objects carry the type.
        Walk(scene.roots, [&](GameObject& go, const std::string& path) {
            for (const Component* c : go.Components())
                if (!holder && c->GetType().IsA(*type)) {
                    holder = c;
                    holderPath = path;
                }
        });
        if (!holder) {
            report_.Add(scene.file, "",
                        "the scene needs a " + c_.levelListType + " with the missions' levels");
            return;
        }
        const engine::FieldInfo* field = type->FindField(c_.levelListField);
        if (!field) return;
        levelListFile_ = scene.file;
        levelListPath_ = holderPath;
        const Value v = field->get(*holder);
        if (const auto* list = v.As<Value::Array>()) {
            for (size_t i = 0; i < list->size(); ++i) {
                const auto* a = (*list)[i].As<engine::AssetName>();
                // An entry without a name is stored as an empty string and not skipped, because
                // the position is the mission index: with a gap at 1, the level at 2 must stay at
                // 2.
                levelList_.push_back(a ? a->name : std::string());
                if (!a || a->name.empty())
                    report_.Add(scene.file, holderPath,
                                c_.levelListType + "." + c_.levelListField + "[" +
                                    std::to_string(i) + "] names no level template");
            }
        }
    }

    void CheckMissionLevels() {
        for (const MissionLevelRule& rule : c_.missionLevels) {
            // Rules index from 0, so with 2 levels listed a rule for index 2 is passed over. The
            // index must not be negative, as it is cast to an unsigned type below.
            if (rule.missionIndex >= static_cast<int>(levelList_.size()))
                continue;  // reported as a short list
            const std::string& name = levelList_[static_cast<size_t>(rule.missionIndex)];
            auto it = templates_.find(name);
            if (it == templates_.end()) continue;  // reported as a missing or broken template
            const Loaded& level = it->second;
            GameObject& root = *level.roots.front();
            const std::string mission = "mission index " + std::to_string(rule.missionIndex) +
                                        " (" + c_.levelListType + "." + c_.levelListField + "[" +
                                        std::to_string(rule.missionIndex) + "] in " +
                                        levelListFile_ + ")";
            // The three parts of a rule are independent and an empty string turns one off, so one
            // level can collect several problems from a single rule.
            if (!rule.rootName.empty() && root.name() != rule.rootName)
                report_.Add(level.file, root.name(),
                            "the level of " + mission + " must be named \"" + rule.rootName +
                                "\": its copy is found by that name");
            if (!rule.child.empty() && !DirectChild(root, rule.child))
                report_.Add(
                    level.file, root.name(),
                    "the level of " + mission + " needs a child named \"" + rule.child + "\"");
            if (!rule.descendant.empty()) {
                // Searches the whole tree, root included, whereas the child above must sit
                // directly under the root. The root is judged as if its parent were active.
                std::optional<Found> found = FindByName(level.roots, rule.descendant);
                if (!found)
                    report_.Add(level.file, root.name(),
                                "the level of " + mission + " needs an object named \"" +
                                    rule.descendant + "\"");
                else if (!found->active)
                    report_.Add(level.file, found->path,
                                "is inactive, so a find by name misses it");
            }
        }
    }

    // Per component: asset names that name nothing, and per-mission lists of the wrong length.
    void CheckFields(const Loaded& loaded) {
        // Called from both load functions, so scenes and templates get the same field checks,
        // including scenes outside the build list.
        Walk(loaded.roots, [&](GameObject& go, const std::string& path) {
            for (const Component* c : go.Components()) {
                const engine::TypeInfo& type = c->GetType();
                for (const engine::FieldInfo* field : type.AllFields()) {
                    // Read once as a generic Value and used twice, for the asset names here and
                    // for the list length in CheckMissionArray.
                    const Value v = field->get(*c);
                    std::vector<std::string> assetNames;
                    CollectAssetNames(v, assetNames);
                    for (const std::string& a : assetNames)
                        if (!AssetExists(a))
                            report_.Add(loaded.file, path,
                                        type.name + ": field '" + field->name +
                                            "': no asset named \"" + a + "\"");
                    CheckMissionArray(loaded, path, type, *field, v);
                }
            }
        });
    }

    void CheckMissionArray(const Loaded& loaded, const std::string& path,
                           const engine::TypeInfo& type, const engine::FieldInfo& field,
                           const Value& v) {
        for (const MissionArrayRule& rule : c_.missionArrays) {
            if (field.name != rule.field) continue;
            const engine::TypeInfo* ruleType = engine::TypeRegistry::Instance().Find(rule.type);
            // A rule for a base type also applies to components derived from it, and the message
            // then names the derived type.
            if (!ruleType || !type.IsA(*ruleType)) continue;
            const auto* list = v.As<Value::Array>();
            // A value that is not an array counts as having 0 entries, so it fails the rule
            // instead of slipping past it.
            const size_t n = list ? list->size() : 0;
            const size_t count = static_cast<size_t>(c_.missionCount);
            // With missionCount 3, a list of 2 fails either way, 3 passes either way, and 4 passes
            // only under atLeast.
            const bool ok = rule.atLeast ? n >= count : n == count;
            if (!ok)
                report_.Add(loaded.file, path,
                            type.name + ": field '" + field.name + "' has " + std::to_string(n) +
                                " entries; it is read by mission index and needs " +
                                (rule.atLeast ? "at least " : "") + std::to_string(count));
        }
    }

    void CheckRecords() {
        RecordInputs in;
        in.contentDir = dir_;
        in.missionCount = c_.missionCount;
        in.standInLevel = c_.standInLevel;
        // The views borrow the roots held in templates_, and in.level hands out pointers into this
        // map, so it must not change until CheckMissionRecords has returned.
        std::map<std::string, LevelView> views;
        for (const auto& [name, loaded] : templates_) views[name] = {loaded.file, loaded.roots};
        in.level = [&](const std::string& name) -> const LevelView* {
            auto it = views.find(name);
            return it == views.end() ? nullptr : &it->second;
        };
        // Declared outside the if because in.gameplayScene points at it until the end of the
        // method.
        LevelView scene;
        // Empty when the level list's scene is not in the build list or failed to load;
        // gameplayScene is then left unset.
        if (gameplay_) {
            scene = {gameplay_->file, gameplay_->roots};
            in.gameplayScene = &scene;
        }
        in.levelList = levelList_;
        in.levelListFile = levelListFile_;
        CheckMissionRecords(in, report_);
    }

    bool AssetExists(const std::string& name) {
        // Answers are remembered, missing names included, since the same asset may be named by
        // many components and each miss costs a disk check per location.
        if (auto it = assetExists_.find(name); it != assetExists_.end()) return it->second;
        // A name counts as known if it is a template, a built-in listed in the contract, or a file
        // in one of the asset locations; the kind the field expects is not compared.
        bool exists = assets_->TemplateFile(name).has_value() ||
                      std::find(c_.builtInAssets.begin(), c_.builtInAssets.end(), name) !=
                          c_.builtInAssets.end();
        std::error_code ec;
        for (const AssetLocation& at : c_.assetLocations)
            exists = exists || fs::is_regular_file(dir_ / at.folder / (name + at.extension), ec);
        return assetExists_[name] = exists;
    }

    fs::path dir_;
    const Contract& c_;
    engine::AssetStore* assets_ = nullptr;
    Report report_;
    std::map<std::string, Loaded> templates_;
    std::optional<Loaded> gameplay_;
    // Indexed by mission, from 0. Stays empty if the gameplay scene or its list could not be read,
    // and CheckMissionLevels then has nothing to check.
    std::vector<std::string> levelList_;
    std::string levelListFile_, levelListPath_;
    std::map<std::string, bool> assetExists_;
};

}  // namespace

// The Validator is a temporary that lives to the end of this statement, so the contract is needed
// only for the length of the call.
Report ValidateContent(const fs::path& contentDir, const Contract& contract) {
    return Validator(contentDir, contract).Run();
}

}  // namespace tools
