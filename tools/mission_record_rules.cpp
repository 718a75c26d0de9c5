#include "mission_record_rules.h"

#include "characters/level_ai_script.h"
#include "characters/reaction_steps.h"
#include "core/scene_names.h"
#include "engine/runtime/assets.h"
#include "engine/runtime/component.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/json_value.h"
#include "engine/runtime/transform.h"
#include "engine/runtime/type_info.h"
#include "mission/game_stat.h"
#include "mission/mission_record.h"
#include "shooting/bullet_camera/bullet_follow_action.h"
#include "shooting/damage/decrease_counter.h"
#include "shooting/rifle/gun.h"

#include <algorithm>
#include <functional>
#include <set>

namespace tools {

namespace fs = std::filesystem;
using engine::GameObject;
using game::MissionRecord;
using game::ReactionStep;
using game::reaction_steps::StepNeeds;

namespace {

// Looks one level down only and returns the first match, or null. Child indices in steps count
// from this parent, so a deeper object of the same name must not be taken for it.
GameObject* DirectChild(GameObject& parent, const std::string& name) {
    for (engine::Transform* child : parent.transform()->children())
        if (child->gameObject()->name() == name) return child->gameObject();
    return nullptr;
}

// Searches depth first, testing an object before its children and the roots in order, so the first
// of several objects with one name wins. Null when none matches.
GameObject* FindByName(const std::vector<GameObject*>& roots, const std::string& name) {
    std::function<GameObject*(GameObject&)> down = [&](GameObject& go) -> GameObject* {
        if (go.name() == name) return &go;
        for (engine::Transform* child : go.transform()->children())
            if (GameObject* found = down(*child->gameObject())) return found;
        return nullptr;
    };
    for (GameObject* root : roots)
        if (GameObject* found = down(*root)) return found;
    return nullptr;
}

// One component with the method is enough; which one has it is not reported.
bool HasMethod(const GameObject& go, const std::string& method) {
    return std::any_of(
        go.Components().begin(), go.Components().end(),
        [&](const engine::Component* c) { return c->GetType().FindMethod(method) != nullptr; });
}

// Counts objects, not components: an object holding two DecreaseCounter components adds one.
// Children of a counted object are still visited.
int CountCounted(const std::vector<GameObject*>& roots) {
    int n = 0;
    std::function<void(GameObject&)> down = [&](GameObject& go) {
        if (go.GetComponent<game::DecreaseCounter>()) ++n;
        for (engine::Transform* child : go.transform()->children()) down(*child->gameObject());
    };
    for (GameObject* root : roots) down(*root);
    return n;
}

// Checks a single record. It keeps references to the inputs and the report, so both must outlive
// it, and a new one is made for each record because level_ and ownLevel_ describe that record's
// level.
class RecordCheck {
  public:
    RecordCheck(const RecordInputs& in, Report& report, std::string file)
        : in_(in), report_(report), file_(std::move(file)) {}

    // levelNum counts from zero while the record's number and the DoThis methods count from one:
    // levelNum 4 expects number 5 and DoThis5. The level is resolved first because the step checks
    // below depend on it.
    void Run(const MissionRecord& r, int levelNum) {
        if (r.number != levelNum + 1)
            Add("", "its number is " + std::to_string(r.number) + "; the file is mission " +
                        std::to_string(levelNum + 1) + "'s");
        level_ = in_.level(r.level);
        if (!level_) Add("level", "no level template named \"" + r.level + "\"");
        // The bound test lets a level list shorter than the mission count pass here; later
        // missions are then simply not compared with it.
        if (levelNum < static_cast<int>(in_.levelList.size()) &&
            in_.levelList[static_cast<size_t>(levelNum)] != r.level)
            Add("level", "is \"" + r.level + "\" but " + in_.levelListFile +
                             " gives mission index " + std::to_string(levelNum) + " \"" +
                             in_.levelList[static_cast<size_t>(levelNum)] + "\"");
        // True only when level_ is non-null, so testing ownLevel_ is enough before level_ is
        // dereferenced further down.
        ownLevel_ = level_ && r.level != in_.standInLevel;

        const engine::TypeInfo& script = game::LevelAIScript::StaticType();
        const std::string main = game::LevelAIScript::ReactionName(levelNum);
        // Checked in both directions: a reaction method the script has needs steps in the record,
        // and in the loop below each block of steps needs a method of its name.
        if (script.FindMethod(main) && !r.MissBlock(main))
            Add("miss_reaction", "has no steps for " + main + ", which the script calls");
        for (const auto& [name, steps] : r.missReaction) {
            if (!script.FindMethod(name))
                Add("miss_reaction." + name,
                    "LevelAIScript has no method " + name + " to run these");
            Steps("miss_reaction." + name, steps, true, script);
        }

        const engine::TypeInfo& rifle = game::Gun::StaticType();
        Steps("innocent_hit", r.innocentHit, false, rifle);
        Steps("heli_hit", r.heliHit, false, rifle);

        const engine::TypeInfo& bullet = game::bullet_follow_action::StaticType();
        const std::string arrival = "DoThis" + std::to_string(levelNum + 1);
        // Null and an empty list differ here. If the method exists, null is a problem and an empty
        // list passes; if it doesn't, anything but null is a problem.
        if (bullet.FindMethod(arrival) && !r.hasBulletArrival)
            Add("bullet_arrival", "is null, but bullet_follow_action calls " + arrival +
                                      " (give its steps, an empty list for none)");
        if (!bullet.FindMethod(arrival) && r.hasBulletArrival)
            Add("bullet_arrival", "bullet_follow_action has no method " + arrival + " to run it");
        Steps("bullet_arrival.steps", r.bulletArrival, false, bullet);

        // A record holding kSceneCount opts out of the comparison. Otherwise the count covers all
        // roots of the template at any depth.
        if (ownLevel_ && r.targets != MissionRecord::kSceneCount) {
            const int counted = CountCounted(level_->roots);
            if (counted != r.targets)
                Add("targets", "is " + std::to_string(r.targets) + " but " + level_->file +
                                   " has " + std::to_string(counted) +
                                   " targets that count down (DecreaseCounter)");
        }
        // Names are looked up in the level alone, without the fallback to the gameplay scene that
        // step objects get.
        for (const auto& [name, text] : r.innocentTexts)
            if (ownLevel_ && !FindByName(level_->roots, name))
                Add("innocent_texts", "no object named \"" + name + "\" in " + level_->file);
    }

  private:
    // The object path is left empty and the field goes into the message. The pending list of
    // validate_content matches a problem's whole text, so rewording a message unmatches its
    // entries there.
    void Add(const std::string& field, const std::string& message) {
        report_.Add(file_, "", field.empty() ? message : field + ": " + message);
    }

    // Check reports what is wrong with a step by itself and fills needs with what it asks of the
    // level. Those needs are looked at only if the step had no problems. Positions in messages
    // count from zero.
    void Steps(const std::string& where, const game::ReactionSteps& steps, bool hooks,
               const engine::TypeInfo& runner) {
        for (size_t i = 0; i < steps.size(); ++i) {
            const std::string at = where + "[" + std::to_string(i) + "]";
            StepNeeds needs;
            const std::vector<std::string> problems =
                game::reaction_steps::Check(steps[i], hooks, runner, needs);
            for (const std::string& p : problems) Add(at, p);
            if (problems.empty()) Level(at, needs);
        }
    }

    // What a sound step names, against the mission's own level.
    void Level(const std::string& at, const StepNeeds& needs) {
        if (!ownLevel_) return;
        // The first root stands for the level: parents and paths are resolved from it, so roots
        // must not be empty.
        GameObject& root = *level_->roots.front();
        if (needs.parent != StepNeeds::Parent::none) {
            const char* parentName = needs.parent == StepNeeds::Parent::paths
                                         ? game::names::kPathsRun
                                         : game::names::kCharacters;
            GameObject* parent = DirectChild(root, parentName);
            if (!parent) {
                Add(at, level_->file + " has no \"" + parentName + "\"");
                return;
            }
            const int n = parent->transform()->childCount();
            // A negative end counts back from the last child: with 5 children, -1 gives 4, the
            // last one. With -6 it gives -1, which is below a start of 0 and is reported.
            const int end = needs.to >= 0 ? needs.to : n + needs.to;
            if (needs.from >= n || end >= n || end < needs.from)
                Add(at, "children " + std::to_string(needs.from) + " to " + std::to_string(end) +
                            " of \"" + parentName + "\": " + level_->file + " has " +
                            std::to_string(n));
            else if (needs.child >= 0) {
                // The range test has passed, so from is below the child count; child is then an
                // index under that one object.
                GameObject* person = parent->transform()->GetChild(needs.from)->gameObject();
                if (needs.child >= person->transform()->childCount())
                    Add(at,
                        "\"" + person->name() + "\" has no child " + std::to_string(needs.child));
            }
        }
        // objectOptional silences only the report of a missing object. One that is found still has
        // its child index and message method checked.
        if (!needs.object.empty()) {
            GameObject* go = Object(needs.object, root);
            if (!go && !needs.objectOptional)
                Add(at, "no object \"" + needs.object + "\" in " + level_->file +
                            " or the gameplay scene");
            if (go && needs.child >= go->transform()->childCount())
                Add(at, "\"" + needs.object + "\" has no child " + std::to_string(needs.child));
            if (go && !needs.messageMethod.empty() && !HasMethod(*go, needs.messageMethod))
                Add(at,
                    "no component of \"" + needs.object + "\" has a method " + needs.messageMethod);
        }
    }

    // An object by name, or by a path from the level's copy ("Level_28(Clone)/script_obj").
    GameObject* Object(const std::string& name, GameObject& root) {
        // For "Level_28(Clone)/script_obj" the part before the slash must equal the root's name
        // plus "(Clone)", since the template itself lacks that suffix, and "script_obj" is then
        // looked up from the root. A path never falls back to the gameplay scene.
        const size_t slash = name.find('/');
        if (slash != std::string::npos) {
            if (name.substr(0, slash) != root.name() + "(Clone)") return nullptr;
            engine::Transform* t = root.transform()->Find(name.substr(slash + 1));
            return t ? t->gameObject() : nullptr;
        }
        // The level is searched before the gameplay scene, so a name present in both resolves to
        // the level's object.
        if (GameObject* go = FindByName(level_->roots, name)) return go;
        return in_.gameplayScene ? FindByName(in_.gameplayScene->roots, name) : nullptr;
    }

    const RecordInputs& in_;
    Report& report_;
    std::string file_;
    const LevelView* level_ = nullptr;
    bool ownLevel_ = false;
};

}  // namespace

void CheckMissionRecords(const RecordInputs& in, Report& report) {
    std::set<std::string> expected;
    for (int i = 0; i < in.missionCount; ++i) {
        const std::string file = MissionRecord::FileOf(MissionRecord::AssetName(i));
        // Entered before the file is read, so a record that fails to parse isn't reported again as
        // a stray file below.
        expected.insert(file);
        ++report.filesChecked;
        std::string text;
        if (!engine::AssetStore::ReadText(in.contentDir / file, text)) {
            report.Add(file, "", "mission index " + std::to_string(i) + " has no record");
            continue;
        }
        MissionRecord record;
        try {
            record = MissionRecord::Parse(engine::ValueFromJsonText(text, file));
        } catch (const std::exception& e) {
            // The report puts the file name before each message, so a parser message that already
            // starts with it would show it twice.
            std::string message = e.what();
            const std::string prefix = file + ": ";
            if (message.rfind(prefix, 0) == 0) message = message.substr(prefix.size());
            report.Add(file, "", message);
            continue;
        }
        RecordCheck(in, report, file).Run(record, i);
    }
    // With an error code, a missing or unreadable folder ends the scan instead of throwing; absent
    // records were already reported above.
    std::error_code ec;
    for (auto it = fs::directory_iterator(in.contentDir / "missions", ec);
         !ec && it != fs::directory_iterator(); it.increment(ec)) {
        // Has to be spelled the way FileOf spells a record's path, or each valid record would be
        // reported as a stray.
        const std::string rel = "missions/" + it->path().filename().string();
        if (it->path().extension() == ".json" && !expected.count(rel))
            report.Add(rel, "",
                       "is no mission's record (missions are mission_01 to mission_" +
                           std::to_string(in.missionCount) + ")");
    }
}

}  // namespace tools
