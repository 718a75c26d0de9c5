// The checks of input scripts (`expect` and `until`).
#include "app/script.h"

#include "engine/platform/analytics.h"
#include "engine/platform/prefs.h"
#include "engine/platform/scripted_host.h"
#include "engine/runtime/component.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/scene.h"
#include "engine/runtime/statics.h"
#include "engine/ui/ui_queries.h"

#include <cmath>
#include <tuple>
#include <cstdlib>

namespace app {

namespace {

// True when the whole text is a number: "12a" stops at the a and fails. `out` is written even on
// failure, with the part that could be read or 0, so look at the result first.
bool ParseDouble(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end == s.c_str() + s.size();
}

// An operator it does not know gives false, so the check fails instead of throwing.
template <class T>
bool Compare(const T& a, const std::string& op, const T& b) {
    if (op == "==") return a == b;
    if (op == "!=") return a != b;
    if (op == "<") return a < b;
    if (op == "<=") return a <= b;
    if (op == ">") return a > b;
    if (op == ">=") return a >= b;
    return false;
}

// Compares a field's value with the script's text: numbers as numbers, true/false as booleans,
// anything else as text.
bool CompareValue(const engine::Value& v, const std::string& op, const std::string& text, std::string& shown) {
    shown = v.ToText();
    double expected = 0;
    const bool numeric = ParseDouble(text, expected);
    // A double holds a 32-bit int exactly, and a fraction in the script keeps its meaning: 3 < 3.5
    // holds.
    if (const int* i = v.As<int>(); i && numeric) return Compare<double>(*i, op, expected);
    // A float field holds 0.7 as the float nearest to it; compare at the field's own precision.
    if (const float* f = v.As<float>(); f && numeric) return Compare<float>(*f, op, static_cast<float>(expected));
    // Applies just to the words true and false; a bool compared with "1" falls through to the text
    // comparison at the end.
    if (const bool* b = v.As<bool>(); b && (text == "true" || text == "false"))
        return Compare<int>(*b, op, text == "true");
    // Strings are shown and compared raw, character by character, even when both look like
    // numbers: "10" < "9" holds.
    if (const std::string* s = v.As<std::string>()) {
        shown = *s;
        return Compare(*s, op, text);
    }
    // A null value equals null or none under ==, and fails under every other operator.
    if (v.IsNull() && (text == "null" || text == "none")) return op == "==";
    return Compare(shown, op, text);
}

}  // namespace

// The type name ends up in the message of a failed pref check. What is neither int nor float has
// to be a string, as std::get throws otherwise.
std::pair<std::string, engine::Value> PrefAsValue(const engine::PrefValue& v) {
    if (const auto* i = std::get_if<std::int32_t>(&v)) return {"int", engine::Value(static_cast<int>(*i))};
    if (const auto* f = std::get_if<float>(&v)) return {"float", engine::Value(*f)};
    return {"string", engine::Value(std::get<std::string>(v))};
}

namespace {

// Stops at the last word, so a count that is too large does no harm.
std::string Joined(const std::vector<std::string>& w, size_t first, size_t count) {
    std::string s;
    for (size_t i = first; i < first + count && i < w.size(); ++i) s += (i > first ? " " : "") + w[i];
    return s;
}

}  // namespace

// Indexes the words after `first` without testing bounds, so they must have passed CheckArity,
// which also supplies `count`. The result starts out as failed and a branch has to set `holds`; a
// kind that matches no branch comes back failed with nothing found.
CheckResult EvaluateCheck(engine::Engine& engine, const std::vector<std::string>& w, size_t first, size_t count) {
    const std::string& kind = w[first];
    CheckResult r{false, Joined(w, first, count), ""};
    if (kind == "scene") {
        const engine::Scene& s = engine.activeScene();
        // Matches by name or by build index, so "scene 2" holds for index 2 as well as for a scene
        // named 2.
        r.holds = s.name() == w[first + 1] || std::to_string(s.buildIndex()) == w[first + 1];
        r.found = "scene " + s.name() + " (" + std::to_string(s.buildIndex()) + ")";
    } else if (kind == "active" || kind == "inactive") {
        engine::GameObject* go = engine::GameObject::Find(w[first + 1]);
        // The check holds when the wish and the finding agree. Find returning null counts as
        // inactive, so an object that does not exist passes `inactive`.
        r.holds = (kind == "active") == (go != nullptr);
        r.found = go ? "it active" : "it absent or inactive";
    } else if (kind == "pref") {
        const std::string& key = w[first + 1];
        const std::string& op = w[first + 2];
        const std::string& text = w[first + 3];
        engine::Value stored;
        std::string type = "missing";
        for (const auto& e : engine::PrefsStore::Current().Entries())
            if (e.key == key) {
                std::tie(type, stored) = PrefAsValue(e.value);
            }
        double number = 0;
        // A key that was never stored reads as 0 or as the empty string, depending on the script's
        // text: `pref coins == 0` holds without an entry, and the message still says "missing".
        if (stored.IsNull()) stored = ParseDouble(text, number) ? engine::Value(0) : engine::Value(std::string());
        std::string shown;
        r.holds = CompareValue(stored, op, text, shown);
        r.found = key + " = " + shown + " (" + type + ")";
    } else if (kind == "hostcalls") {
        // How often the scripted host was called so: by method name, or as "method(arguments)".
        const std::string& call = w[first + 1];
        int count = 0;
        // Null for any other kind of host. The check then fails even for "== 0", so a run without
        // the scripted host cannot pass by accident.
        const auto* host = dynamic_cast<const engine::ScriptedHost*>(engine::Host::Current());
        if (host)
            for (const engine::HostCall& c : host->calls())
                if (c.method == call || c.method + "(" + engine::DescribeArguments(c.arguments) + ")" == call) ++count;
        std::string shown;
        r.holds = host && CompareValue(engine::Value(count), w[first + 2], w[first + 3], shown);
        r.found = host ? call + " called " + shown + " times" : "no scripted host (run with --host scripted)";
    } else if (kind == "event") {
        const std::string& name = w[first + 1];
        std::string field, value;
        // Three words mean a FIELD=VALUE filter. It splits at the first equals sign: "level=3"
        // gives level and 3, and later equals signs stay in the value.
        if (count == 3) {
            const std::string& fv = w[first + 2];
            field = fv.substr(0, fv.find('='));
            value = fv.substr(fv.find('=') + 1);
        }
        size_t named = 0;
        for (const auto& e : engine::AnalyticsLog::Current().Events()) {
            if (e.name != name) continue;
            ++named;
            if (field.empty()) r.holds = true;
            // One matching event is enough. Values are compared as the text std::to_string makes,
            // so "03" does not match 3.
            for (const auto& [k, v] : e.fields)
                if (k == field && std::to_string(v) == value) r.holds = true;
        }
        r.found = std::to_string(named) + " events named " + name + (field.empty() ? "" : " with other fields");
    } else if (kind == "field") {
        const std::string& object = w[first + 1];
        const std::string& component = w[first + 2];
        const std::string& fieldName = w[first + 3];
        const std::string& op = w[first + 4];
        const std::string& text = w[first + 5];
        std::optional<engine::Value> value;
        // The word static in place of an object reads a class-wide field, looked up as
        // "Component.field".
        if (object == "static") {
            if (const auto* s = engine::StaticFields::Instance().Find(component + "." + fieldName)) value = s->read();
            else r.found = "no class-wide field " + component + "." + fieldName;
        } else if (engine::GameObject* go = engine::GameObject::Find(object)) {
            const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find(component);
            engine::Component* c = type ? go->GetComponent(*type) : nullptr;
            // Asks the component's own type for the field, not the type named in the script.
            const engine::FieldInfo* f = c ? c->GetType().FindField(fieldName) : nullptr;
            if (f) value = f->get(*c);
            else r.found = c ? "no field " + fieldName + " on " + component : "no component " + component + " on " + object;
        } else {
            r.found = "no active object " + object;
        }
        // Still empty when a lookup above failed; `found` then already names the step that did.
        if (value) {
            std::string shown;
            r.holds = CompareValue(*value, op, text, shown);
            r.found = component + "." + fieldName + " = " + shown;
        }
    } else if (kind == "text") {
        const std::string& path = w[first + 1];
        const std::string& op = w[first + 2];
        const std::string& want = w[first + 3];
        // Compared as the player reads it: colour tags removed.
        if (std::optional<std::string> shown = engine::ShownTextAt(path)) {
            // Whatever is neither == nor != is treated as contains; CheckArity has refused other
            // operators by then.
            r.holds = op == "==" ? *shown == want : op == "!=" ? *shown != want : shown->find(want) != std::string::npos;
            r.found = "text \"" + *shown + "\"";
        } else {
            // Tells an object without text from one that Find does not return, as the cure
            // differs.
            r.found = engine::GameObject::Find(path) ? "no text component on " + path : "no active object " + path;
        }
    } else if (kind == "timescale") {
        double expected = 0;
        ParseDouble(w[first + 2], expected);
        const float scale = engine.time().timeScale;
        r.holds = Compare<double>(scale, w[first + 1], expected);
        r.found = "time scale " + engine::Value(scale).ToText();
    }
    return r;
}

}  // namespace app
