/*
 * Builds a state machine description from JSON and looks up its states and parameters by name.
 * Parse reads parameters, then states, then transitions, because each transition is stored as
 * indices into the two lists before it. Names that don't resolve throw, so an Animator can use the
 * stored indices without checking them again. The finished transition list has the any-state ones
 * in front, which is the order Animator::Evaluate walks it in.
 */
#include "engine/anim/animator_controller.h"

#include "engine/anim/pose_library.h"
#include "engine/platform/log.h"
#include "engine/runtime/assets.h"
#include "engine/runtime/json_read.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string_view>

namespace engine {

int AnimatorController::FindState(const std::string& name) const {
    // A state answers to its own name and to "<layer>.<name>", matched in place.
    const std::string_view wanted = name;
    // The size test comes first so that the character after the layer name exists. With the layer
    // "Base Layer", "Base Layer.Run" leaves "Run" in rest.
    const bool layered = wanted.size() > layerName.size() && wanted.starts_with(layerName) && wanted[layerName.size()] == '.';
    const std::string_view rest = layered ? wanted.substr(layerName.size() + 1) : std::string_view();
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == wanted || (layered && states[i].name == rest)) return static_cast<int>(i);
    return -1;
}

// The index also serves as the slot in an Animator's values_; -1 means not declared.
int AnimatorController::FindParameter(const std::string& name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

namespace {
// The list under `key`, read where it stands (value() would copy it), or an empty one.
const nlohmann::json& ListAt(const nlohmann::json& object, const char* key) {
    // Static, so the reference returned for a missing key stays valid after the call. Otherwise
    // the reference points into the caller's document and lasts only as long as that does.
    static const nlohmann::json kNone = nlohmann::json::array();
    auto it = object.find(key);
    return it == object.end() ? kNone : *it;
}
}  // namespace

std::unique_ptr<AnimatorController> AnimatorController::Parse(const std::string& text,
                                                              const std::string& name) {
    using nlohmann::json;
    json document = ReadJsonText(text, name);
    const FreeJsonOnExit freed(document);
    const json& j = document;
    if (!j.is_object()) throw std::runtime_error("the file is not a JSON object");
    auto c = std::make_unique<AnimatorController>();
    c->assetName = name;
    // Must be set before the states are read, since FindState uses it in the duplicate check.
    c->layerName = j.value("layer", std::string("Base Layer"));
    auto addParams = [&](const char* key, AnimatorParameter::Kind kind) {
        if (!j.contains("parameters") || !j["parameters"].contains(key)) return;
        for (const auto& p : j["parameters"][key]) {
            const std::string pname = p.get<std::string>();
            // Bools and triggers share one set of names, so a bool and a trigger cannot both be
            // called "jump".
            if (c->FindParameter(pname) >= 0)
                throw std::runtime_error("parameter '" + pname + "' is declared twice");
            c->parameters.push_back({pname, kind});
        }
    };
    addParams("bools", AnimatorParameter::Kind::Bool);
    addParams("triggers", AnimatorParameter::Kind::Trigger);

    if (!j.contains("states") || !j["states"].is_array() || j["states"].empty())
        throw std::runtime_error("a controller needs a non-empty \"states\" list");
    for (const auto& s : j["states"]) {
        AnimatorStateDef st;
        st.name = s.at("name").get<std::string>();
        st.pose = s.value("pose", std::string());
        st.length = s.value("length", 1.0f);
        st.loop = s.value("loop", true);
        st.speed = s.value("speed", 1.0f);
        // Animator divides the state's time by this length, both for normalized time and for exit
        // times.
        if (!(st.length > 0))
            throw std::runtime_error("state '" + st.name + "' needs a positive length");
        // FindState also accepts the layered form, so after "Run" a state named "Base Layer.Run"
        // counts as a duplicate in that layer.
        if (c->FindState(st.name) >= 0)
            throw std::runtime_error("state '" + st.name + "' is declared twice");
        // An unknown pose only warns, unlike the other mistakes here, and the controller still
        // loads.
        if (!st.pose.empty() && !PoseLibrary::Has(st.pose))
            LogWarn("controller {}: state '{}' names an unknown pose '{}'; it shows the idle pose",
                    name, st.name, st.pose);
        c->states.push_back(std::move(st));
    }
    if (j.contains("defaultState")) {
        c->defaultState = c->FindState(j["defaultState"].get<std::string>());
        if (c->defaultState < 0)
            throw std::runtime_error("the default state is not one of the states");
    }

    // Kept apart while reading so that any-state transitions can go first without losing file
    // order within either group.
    std::vector<AnimatorTransition> fromAny, fromState;
    for (const auto& t : ListAt(j, "transitions")) {
        AnimatorTransition tr;
        const std::string from = t.at("from").get<std::string>();
        const std::string to = t.at("to").get<std::string>();
        // The word "any" is taken before state names, so a state called "any" can be a source only
        // in its layered form.
        tr.from = (from == "any") ? AnimatorTransition::kAnyState : c->FindState(from);
        tr.to = c->FindState(to);
        if (from != "any" && tr.from < 0)
            throw std::runtime_error("a transition starts at an unknown state '" + from + "'");
        if (tr.to < 0)
            throw std::runtime_error("a transition goes to an unknown state '" + to + "'");
        for (const auto& w : ListAt(t, "when")) {
            std::string cond = w.get<std::string>();
            AnimatorCondition ac;
            // "!grounded" becomes the parameter "grounded" with an expected value of false.
            if (!cond.empty() && cond[0] == '!') {
                ac.expected = false;
                cond.erase(0, 1);
            }
            ac.parameter = c->FindParameter(cond);
            if (ac.parameter < 0)
                throw std::runtime_error("a transition tests an undeclared parameter '" + cond +
                                         "'");
            // Triggers can only be waited for: Fire clears the ones a transition tests, which
            // makes sense only for a set trigger.
            if (!ac.expected && c->parameters[static_cast<size_t>(ac.parameter)].kind ==
                                    AnimatorParameter::Kind::Trigger)
                throw std::runtime_error("a trigger cannot be tested for being unset ('!" + cond +
                                         "')");
            tr.conditions.push_back(ac);
        }
        // An explicit null counts as no exit time, just like a missing key.
        if (t.contains("exitTime") && !t["exitTime"].is_null())
            tr.exitTime = t["exitTime"].get<float>();
        tr.duration = t.value("duration", 0.0f);
        tr.canTransitionToSelf = t.value("canTransitionToSelf", false);
        for (const auto& n : ListAt(t, "notFrom")) {
            const std::string state = n.get<std::string>();
            const int index = c->FindState(state);
            if (index < 0)
                throw std::runtime_error("\"notFrom\" names an unknown state '" + state + "'");
            tr.notFrom.push_back(index);
        }
        // Evaluate looks at notFrom only for any-state transitions, so a list elsewhere would have
        // no effect. An empty list passes.
        if (!tr.notFrom.empty() && from != "any")
            throw std::runtime_error("\"notFrom\" belongs to any-state transitions");
        // With nothing to test, Holds would be true at every evaluation and the transition would
        // fire at once.
        if (tr.conditions.empty() && !tr.exitTime)
            throw std::runtime_error("a transition from '" + from + "' to '" + to +
                                     "' has neither conditions nor an exit time");
        (tr.from == AnimatorTransition::kAnyState ? fromAny : fromState).push_back(std::move(tr));
    }
    // A file listing Run to Idle, any to Hit, any to Fall ends up as Hit, Fall, Idle.
    c->transitions = std::move(fromAny);
    c->transitions.insert(c->transitions.end(), fromState.begin(), fromState.end());
    return c;
}

std::unique_ptr<AnimatorController> AnimatorController::Load(AssetStore& store,
                                                             const std::string& name) {
    // Controllers sit directly under anim, while clips have their own folder below it.
    return store.LoadText<AnimatorController>(
        std::filesystem::path("anim") / (name + ".json"), "animator controller", name,
        [&](const std::string& text) { return Parse(text, name); });
}

}  // namespace engine
