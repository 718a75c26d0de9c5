/*
 * Interprets the steps of a mission record and validates them. Run walks the list in order, tests
 * each step's condition at its turn, looks the operation up in the Ops table and calls its
 * function with the runner and the optional hooks. Check uses the same table to test a step's
 * fields, then reports which scene parts and methods it names. The step functions rely on that
 * test: several dereference a parsed field directly, so a step has to pass Check before it reaches
 * Run. A lambda registered during static initialization gives the mission side access to Run
 * without hooks.
 */
#include "characters/reaction_steps.h"

#include "characters/level_parts.h"
#include "core/scene_names.h"
#include "engine/anim/animator_of.h"
#include "engine/audio/audio_source.h"
#include "engine/motion/spline_follower.h"
#include "engine/platform/log.h"
#include "engine/runtime/by_name.h"
#include "engine/runtime/component.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/type_info.h"
#include "mission/game_stat.h"
#include "mission/reaction_runner.h"
#include "shooting/rifle/gun.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>

namespace game::reaction_steps {

namespace {

using engine::Value;

// ---- reading a step's fields (checked by Check before any run) --------------------------------

int Int(const ReactionStep& s, const char* key, int fallback = 0) {
    // An absent field and one that does not hold an int both give the fallback, so a caller cannot
    // tell the two apart.
    const Value* v = s.Arg(key);
    const int* i = v ? v->As<int>() : nullptr;
    return i ? *i : fallback;
}

// Takes an int as well as a float, so a speed written as 3 reads as 3.0. Anything else counts as
// 0.
float Number(const ReactionStep& s, const char* key) {
    const Value* v = s.Arg(key);
    if (!v) return 0;
    if (const int* i = v->As<int>()) return static_cast<float>(*i);
    if (const float* f = v->As<float>()) return *f;
    return 0;
}

bool Bool(const ReactionStep& s, const char* key, bool fallback = false) {
    const Value* v = s.Arg(key);
    const bool* b = v ? v->As<bool>() : nullptr;
    return b ? *b : fallback;
}

std::string Text(const ReactionStep& s, const char* key) {
    const Value* v = s.Arg(key);
    const std::string* t = v ? v->As<std::string>() : nullptr;
    return t ? *t : std::string();
}

// "last" is -1, "last-2" is -3; a plain index stays as it is. Null when neither.
std::optional<int> Index(const Value* v) {
    if (!v) return std::nullopt;
    // Negative numbers are refused here, so a negative result can only mean a position counted
    // from the end.
    if (const int* i = v->As<int>()) return *i >= 0 ? std::optional<int>(*i) : std::nullopt;
    const std::string* t = v->As<std::string>();
    if (!t || t->rfind("last", 0) != 0) return std::nullopt;
    if (*t == "last") return -1;
    // "last-" alone has five characters, so a size below 6 means that no number follows the dash.
    if (t->size() < 6 || (*t)[4] != '-') return std::nullopt;
    try {
        size_t used = 0;
        const int back = std::stoi(t->substr(5), &used);
        // std::stoi stops at the first character that is not a digit. Comparing the count it used
        // with the rest of the text refuses "last-2x", and the lower bound refuses "last-0".
        if (used != t->size() - 5 || back < 1) return std::nullopt;
        // "last-2" gives back = 2 and so -3. Among 10 children End turns that into 10 - 3 = 7, two
        // places before the last index, 9.
        return -1 - back;
    } catch (const std::exception&) {
        // std::stoi throws when there are no digits or the number does not fit an int. Both count
        // as "not an index".
        return std::nullopt;
    }
}

// The resolved last index of a range over `parent`'s children.
int End(engine::GameObject* parent, int to) {
    // An index from the start is returned unchanged, without a comparison with the child count. A
    // missing parent gives -1, and so does "last" with no children (0 - 1), so a loop that starts
    // at 0 or more does nothing.
    if (to >= 0) return to;
    return parent ? parent->transform()->childCount() + to : -1;
}

// Reads the rifle's shared shot state at the moment of the call, so the answer can change between
// two steps of one run. An empty condition holds, while an unknown one is logged and counts as
// false, which skips the step instead of running it unconditionally.
bool Holds(const std::string& when) {
    if (when.empty()) return true;
    if (when == "no_shot") return Gun::Var1 == Gun::kNoShot;
    if (when == "shot_classified") return Gun::Var1 != Gun::kNoShot;
    if (when == "target_hit") return Gun::Var1 == Gun::kTargetHit;
    if (when == "not_target_hit") return Gun::Var1 != Gun::kTargetHit;
    if (when == "last_criminal_hit") return Gun::Var1 == Gun::kLastCriminalHit;
    if (when == "not_last_criminal_hit") return Gun::Var1 != Gun::kLastCriminalHit;
    if (when == "bullet_camera") return Gun::dummyVar != 0;
    if (when == "no_bullet_camera") return Gun::dummyVar == 0;
    engine::LogError("reaction step: unknown condition \"{}\"", when);
    return false;
}

// The names Check accepts. They have to match the comparisons in Holds: a name added only here
// would pass Check and then never hold, and one added only there would be reported as unknown.
const std::vector<std::string>& Conditions() {
    static const std::vector<std::string> all = {
        "no_shot",           "shot_classified",       "target_hit",    "not_target_hit",
        "last_criminal_hit", "not_last_criminal_hit", "bullet_camera", "no_bullet_camera"};
    return all;
}

engine::GameObject* Named(const std::string& name) {
    return engine::GameObject::Find(name);
}

// The call is made by name at run time, so a wrong name shows up as a logged error and the steps
// carry on.
void CallOn(engine::Component& runner, const std::string& method) {
    if (!engine::by_name::Call(runner, method.c_str()))
        engine::LogError("reaction step: {} has no method {}", runner.GetType().name, method);
}

// ---- the steps ----------------------------------------------------------------------------------

struct Op {
    // Required fields and their kinds: 'i' index, 'r' range end (index or "last"), 'n' number,
    // 'b' bool, 't' non-empty text, 'l' a list of rifle numbers or "numbered".
    std::vector<std::pair<const char*, char>> fields;
    // Run skips such a step when it has no hooks, which is why the functions that use hooks do so
    // without a null test.
    bool needsHooks = false;
    // Left empty for "stop", which Run handles itself before it would call this.
    std::function<void(engine::Behaviour&, const ReactionStep&, Hooks*)> run;
};

void Paths(engine::Behaviour&, const ReactionStep& s, Hooks*) {
    const int from = Int(s, "from");
    const int to = *Index(s.Arg("to"));
    const bool active = Bool(s, "active");
    // A range that reaches the last child goes to SetPaths as a whole. Other ends are resolved
    // below and the children are switched one at a time.
    if (to == level_ai::kLast) {
        level_ai::SetPaths(from, level_ai::kLast, active);
        return;
    }
    const int end = End(level_ai::PathsRun(), to);
    for (int i = from; i <= end; ++i)
        if (engine::GameObject* path = level_ai::Path(i)) path->SetActive(active);
}

// Calls `each` for every index of the range, both ends included. With 6 people, from 1 to "last-1"
// gives Index -2 and End 4, so indices 1 to 4 are visited. The end is worked out once, before the
// first call, and a start beyond it visits nobody.
template <class Each>
void ForPeople(const ReactionStep& s, Each&& each) {
    const int end = End(level_ai::Characters(), *Index(s.Arg("to")));
    for (int i = Int(s, "from"); i <= end; ++i) each(i);
}

void Animate(engine::Behaviour&, const ReactionStep& s, Hooks*) {
    const std::string param = Text(s, "param");
    const bool value = Bool(s, "value");
    const bool enable = Bool(s, "enable");
    ForPeople(s, [&](int i) {
        // The controller is enabled before its bool is set. A person without one is passed over
        // here, but SetOnCharacter is still called for that index.
        if (enable)
            if (engine::Animator* animator = engine::AnimatorOf(level_ai::Character(i)))
                animator->SetEnabled(true);
        level_ai::SetOnCharacter(i, param.c_str(), value);
    });
}

void AnimateObject(engine::Behaviour&, const ReactionStep& s, Hooks*) {
    const std::string name = Text(s, "object");
    engine::GameObject* person = Named(name);
    if (engine::Animator* animator = engine::AnimatorOf(person))
        animator->SetBool(Text(s, "param"), Bool(s, "value"));
    else
        engine::LogWarn("reaction step: no animation controller on \"{}\"", name);
}

void Trigger(engine::Behaviour&, const ReactionStep& s, Hooks*) {
    const std::string param = Text(s, "param");
    ForPeople(s, [&](int i) { level_ai::TriggerOnCharacter(i, param.c_str()); });
}

void EnableAnimators(engine::Behaviour&, const ReactionStep& s, Hooks*) {
    // The end is handed over unresolved: "last-1" arrives as -2, not as a child index.
    level_ai::EnableAnimators(Int(s, "from"), *Index(s.Arg("to")));
}

void ShowChild(engine::Behaviour&, const ReactionStep& s, Hooks*) {
    const int child = Int(s, "child");
    const bool active = Bool(s, "active");
    // The presence of "character" chooses the branch. Check admits exactly one of "character" and
    // "object", so the name read below is there when this field is not.
    if (s.Arg("character")) {
        level_ai::ShowChild(level_ai::Character(Int(s, "character")), child, active,
                            names::kCharacters);
        return;
    }
    const std::string name = Text(s, "object");
    if (engine::GameObject* go = Named(name))
        level_ai::ShowChild(go, child, active, name.c_str());
    else
        engine::LogWarn("reaction step: no object \"{}\"", name);
}

void SetActive(engine::Behaviour&, const ReactionStep& s, Hooks*) {
    const std::string name = Text(s, "object");
    if (engine::GameObject* go = Named(name))
        go->SetActive(Bool(s, "active"));
    else
        engine::LogWarn("reaction step: no object \"{}\"", name);
}

void EnableAudio(engine::Behaviour&, const ReactionStep& s, Hooks*) {
    // A missing object or audio source is passed over without a log, in line with Check marking
    // this step's object as optional.
    if (engine::GameObject* go = Named(Text(s, "object")))
        if (auto* source = go->GetComponent<engine::AudioSource>()) source->SetEnabled(true);
}

void FollowerSpeed(engine::Behaviour&, const ReactionStep& s, Hooks*) {
    if (engine::SplineFollower* follower = level_ai::FollowerOf(Int(s, "path")))
        follower->followSpeed = Number(s, "speed");
}

void SendMessageTo(engine::Behaviour&, const ReactionStep& s, Hooks*) {
    const std::string name = Text(s, "object");
    if (engine::GameObject* go = Named(name))
        go->SendMessage(Text(s, "method"));
    else
        engine::LogWarn("reaction step: no object \"{}\"", name);
}

void InvokeLater(engine::Behaviour& runner, const ReactionStep& s, Hooks*) {
    // Only schedules the call, so the following steps run without waiting for it. A later "stop"
    // ends the list but does not cancel what was scheduled.
    runner.Invoke(Text(s, "method"), Number(s, "delay"));
}

void CallNow(engine::Behaviour& runner, const ReactionStep& s, Hooks*) {
    // The method finishes before the next step is considered, so later conditions see whatever it
    // changed.
    CallOn(runner, Text(s, "method"));
}

void Fail(engine::Behaviour&, const ReactionStep& s, Hooks*) {
    engine::GameObject* controller = Named(names::kTavrinScript);
    GameStat* outcome = controller ? controller->GetComponent<GameStat>() : nullptr;
    // The operation is called on the GameStat component, not on the runner, which is why Check
    // looks its name up in GameStat's type.
    if (outcome)
        CallOn(*outcome, Text(s, "operation"));
    else
        engine::LogWarn("reaction step: no outcome controller on \"{}\"", names::kTavrinScript);
}

void Banner(engine::Behaviour&, const ReactionStep& s, Hooks* hooks) {
    hooks->Banner(Text(s, "text").c_str());
}

void HideFireButton(engine::Behaviour&, const ReactionStep&, Hooks* hooks) {
    hooks->HideFireButton();
}

void OpenFire(engine::Behaviour&, const ReactionStep& s, Hooks* hooks) {
    std::vector<int> rifles;
    // The text "numbered" is not an array, so the list stays empty, and that is how the hook is
    // told to use each man's own rifle. A field of [2, 3] passes on exactly those two numbers.
    if (const Value::Array* list = s.Arg("rifles")->As<Value::Array>())
        for (const Value& n : *list)
            if (const int* i = n.As<int>()) rifles.push_back(*i);
    hooks->OpenFire(rifles);
}

// The single table behind both Run and Check, built on first use. An entry holds the required
// fields, whether hooks are needed and the function to run. "show_child" lists only its two fixed
// fields, because its choice between "character" and "object" cannot be expressed here and is
// tested separately in Check. A new step that names scene parts or methods also needs a branch at
// the end of Check.
const std::map<std::string, Op>& Ops() {
    static const std::map<std::string, Op> ops = {
        {"paths", {{{"from", 'i'}, {"to", 'r'}, {"active", 'b'}}, false, Paths}},
        {"animate",
         {{{"param", 't'}, {"from", 'i'}, {"to", 'r'}, {"value", 'b'}, {"enable", 'b'}},
          false,
          Animate}},
        {"animate_object",
         {{{"object", 't'}, {"param", 't'}, {"value", 'b'}}, false, AnimateObject}},
        {"trigger", {{{"param", 't'}, {"from", 'i'}, {"to", 'r'}}, false, Trigger}},
        {"enable_animators", {{{"from", 'i'}, {"to", 'r'}}, false, EnableAnimators}},
        {"show_child", {{{"child", 'i'}, {"active", 'b'}}, false, ShowChild}},
        {"set_active", {{{"object", 't'}, {"active", 'b'}}, false, SetActive}},
        {"enable_audio", {{{"object", 't'}}, false, EnableAudio}},
        {"follower_speed", {{{"path", 'i'}, {"speed", 'n'}}, false, FollowerSpeed}},
        {"send_message", {{{"object", 't'}, {"method", 't'}}, false, SendMessageTo}},
        {"invoke", {{{"method", 't'}, {"delay", 'n'}}, false, InvokeLater}},
        {"call", {{{"method", 't'}}, false, CallNow}},
        {"fail", {{{"operation", 't'}}, false, Fail}},
        {"banner", {{{"text", 't'}}, true, Banner}},
        {"hide_fire_button", {{}, true, HideFireButton}},
        {"open_fire", {{{"rifles", 'l'}}, true, OpenFire}},
        {"stop", {{}, false, nullptr}},
    };
    return ops;
}

// Returns an empty text when the value fits its kind. Apart from 'r', the kinds that are tested
// dereference `v`, so callers first make sure that the field is present.
std::string KindProblem(const Value* v, char kind) {
    switch (kind) {
        case 'i': {
            const int* i = v->As<int>();
            return i && *i >= 0 ? "" : "expected a child index (0 or more)";
        }
        case 'r':
            return Index(v) ? "" : "expected a child index, \"last\" or \"last-N\"";
        case 'n':
            return v->Is<int>() || v->Is<float>() ? "" : "expected a number";
        case 'b':
            return v->Is<bool>() ? "" : "expected true or false";
        case 't': {
            const std::string* t = v->As<std::string>();
            return t && !t->empty() ? "" : "expected a non-empty text";
        }
        case 'l': {
            if (const std::string* t = v->As<std::string>(); t && *t == "numbered") return "";
            const Value::Array* list = v->As<Value::Array>();
            // An empty list is refused because OpenFire would pass it on as an empty vector, the
            // same thing it passes for "numbered".
            if (!list || list->empty()) return "expected \"numbered\" or a list of rifle numbers";
            for (const Value& n : *list)
                if (const int* i = n.As<int>(); !i || *i < 1) return "rifle numbers start at 1";
            return "";
        }
        default:
            return "";
    }
}

}  // namespace

void Run(engine::Behaviour& runner, const ReactionSteps& steps, Hooks* hooks) {
    for (const ReactionStep& step : steps) {
        // Tested before the operation is looked up, so an unknown step whose condition does not
        // hold is skipped without an error.
        if (!Holds(step.when)) continue;
        auto it = Ops().find(step.op);
        if (it == Ops().end()) {
            engine::LogError("reaction step: unknown step \"{}\"", step.op);
            continue;
        }
        // Has to come before the call below: the entry for "stop" holds an empty std::function,
        // and calling one throws. A "stop" whose condition fails was already skipped above.
        if (step.op == "stop") return;
        // Only this step is dropped; the ones after it still run.
        if (it->second.needsHooks && !hooks) {
            engine::LogError("reaction step: \"{}\" needs the level reaction script", step.op);
            continue;
        }
        it->second.run(runner, step, hooks);
    }
}

namespace {
// The rifle and the bullet camera, below this area, run their mission's steps (which need no
// level reaction script) through the mission's runner.
[[maybe_unused]] const bool kRunnerRegistered =
    (reaction_runner::Register([](engine::Behaviour& runner, const ReactionSteps& steps) {
         // The null hooks make Run log and skip the banner, fire button and open fire steps on
         // this route.
         Run(runner, steps, nullptr);
     }),
     true);
}  // namespace

// Collects as many problems as it can instead of ending at the first. An unknown operation is the
// exception and returns at once, since there is no field list to compare with. `needs` is filled
// in only when the fields themselves are sound.
std::vector<std::string> Check(const ReactionStep& step, bool withHooks,
                               const engine::TypeInfo& runner, StepNeeds& needs) {
    std::vector<std::string> problems;
    auto it = Ops().find(step.op);
    if (it == Ops().end()) return {"unknown step \"" + step.op + "\""};
    const Op& op = it->second;
    if (op.needsHooks && !withHooks)
        problems.push_back("\"" + step.op + "\" runs only in the level reaction script");
    if (!step.when.empty() &&
        std::find(Conditions().begin(), Conditions().end(), step.when) == Conditions().end())
        problems.push_back("unknown condition \"" + step.when + "\"");
    if (step.op == "stop" && step.when.empty())
        problems.push_back("\"stop\" without a condition ends the steps for good");
    // Grows with each field the operation accepts. Whatever the step holds beyond this list is
    // reported further down, which catches misspelled names.
    std::vector<std::string> known = {"op", "when"};
    for (const auto& [key, kind] : op.fields) {
        known.push_back(key);
        const Value* v = step.Arg(key);
        if (!v) {
            problems.push_back(std::string("\"") + step.op + "\" needs \"" + key + "\"");
            continue;
        }
        if (std::string p = KindProblem(v, kind); !p.empty())
            problems.push_back(std::string(key) + ": " + p);
    }
    if (step.op == "show_child") {
        known.push_back("character");
        known.push_back("object");
        const bool person = step.Arg("character") != nullptr;
        // The two sides are equal when both fields are present or both are absent, and either case
        // is an error.
        if (person == (step.Arg("object") != nullptr))
            problems.push_back("\"show_child\" names either a character or an object");
        else if (person && !KindProblem(step.Arg("character"), 'i').empty())
            problems.push_back("character: expected a child index (0 or more)");
        else if (!person && !KindProblem(step.Arg("object"), 't').empty())
            problems.push_back("object: expected a non-empty text");
    }
    for (const auto& [key, v] : step.args)
        if (std::find(known.begin(), known.end(), key) == known.end())
            problems.push_back("unknown field \"" + key + "\" of \"" + step.op + "\"");
    // The early return protects the code below, which dereferences Index(...) and is valid only
    // once "to" has passed its kind test.
    if (!problems.empty()) return problems;

    // What the step names, for the level checks.
    if (step.op == "paths" || step.op == "animate" || step.op == "trigger" ||
        step.op == "enable_animators") {
        needs.parent =
            step.op == "paths" ? StepNeeds::Parent::paths : StepNeeds::Parent::characters;
        needs.from = Int(step, "from");
        // Stays as parsed, so "last" is stored as -1. No child count is known here to resolve it
        // with.
        needs.to = *Index(step.Arg("to"));
    } else if (step.op == "follower_speed") {
        needs.parent = StepNeeds::Parent::paths;
        // A single path is written as a range of one: path 4 gives from = 4 and to = 4.
        needs.from = needs.to = Int(step, "path");
    } else if (step.op == "show_child") {
        needs.child = Int(step, "child");
        if (step.Arg("character")) {
            needs.parent = StepNeeds::Parent::characters;
            needs.from = needs.to = Int(step, "character");
        } else {
            needs.object = Text(step, "object");
        }
    } else if (step.op == "set_active" || step.op == "enable_audio" ||
               step.op == "animate_object") {
        needs.object = Text(step, "object");
        needs.objectOptional = step.op == "enable_audio";
    } else if (step.op == "send_message") {
        needs.object = Text(step, "object");
        // Recorded but not tested, because the receiver is a named object whose components are not
        // known here.
        needs.messageMethod = Text(step, "method");
    } else if (step.op == "invoke" || step.op == "call") {
        needs.method = Text(step, "method");
        // Found after `needs` was filled, so here a problem can be returned together with a set
        // method name. The same holds for "fail" below.
        if (!runner.FindMethod(needs.method))
            problems.push_back("\"" + needs.method + "\" is not a method of " + runner.name);
    } else if (step.op == "fail") {
        needs.outcome = Text(step, "operation");
        if (!GameStat::StaticType().FindMethod(needs.outcome))
            problems.push_back("\"" + needs.outcome + "\" is not an operation of GameStat");
    }
    return problems;
}

}  // namespace game::reaction_steps
