// The script language's commands: what each takes and who runs it. Adding a command is one entry
// here and its handler on ScriptPlayer.
#include "app/script.h"
#include "app/script_words.h"

#include <unordered_map>

namespace app {

namespace {

using Words = std::vector<std::string>;

// Has its own check because pref has two forms and the value's range depends on the type word. In
// `pref set coins int 5`, n is 4, w[3] is the type and w[4] the value.
std::string CheckPref(const ScriptCommand& command, const Words& w) {
    const size_t n = w.size() - 1;
    if (n == 1 && w[1] == "delete-all") return {};
    if (n == 4 && w[1] == "set") {
        if (w[3] == "int" && !IsInteger(w[4]))
            return "an int setting needs a whole number from -2147483648 to 2147483647";
        if (w[3] == "float" && !IsNumber(w[4]))
            return "a float setting needs a number from -1e9 to 1e9";
        // Can come after the range tests, since those fire for their own type alone. A string
        // takes any value.
        if (w[3] != "int" && w[3] != "float" && w[3] != "string")
            return "the type is int, float or string";
        return {};
    }
    return UsageOf(command);
}

// A check (see CheckArity) and then `rest` words: none for expect, an optional limit for until.
std::string CheckCondition(const ScriptCommand& command, const Words& w, bool limitAllowed) {
    std::string reason;
    auto arity = CheckArity(w, 1, reason);
    if (!arity) return reason;
    // The arity includes the check's kind but not the command. For `until pref coins >= 5 10` it
    // is 4, so rest is 6 - 1 - 4 = 1, w[4] is the value 5 and w.back() the limit 10. CheckArity
    // has made sure that enough words exist, so the subtraction cannot wrap.
    const size_t rest = w.size() - 1 - *arity;
    if (!limitAllowed && rest != 0) return "unexpected words after the check";
    if (limitAllowed && (rest > 1 || (rest == 1 && !IsDuration(w.back())))) return UsageOf(command);
    if (!IsComparable(w[*arity]))
        return "the value \"" + w[*arity] + "\" is not a number a check can compare";
    return {};
}

std::string CheckExpect(const ScriptCommand& command, const Words& w) {
    return CheckCondition(command, w, false);
}
std::string CheckUntil(const ScriptCommand& command, const Words& w) {
    return CheckCondition(command, w, true);
}

}  // namespace

// Built on first use and constant from then on, so pointers to its entries stay valid;
// FindScriptCommand keeps such pointers. ScriptPlayer makes this function a friend because the
// handlers named here are private. A null check means that CheckLine goes by the form.
const std::vector<ScriptCommand>& ScriptCommands() {
    using P = ScriptPlayer;
    static const std::vector<ScriptCommand> commands = {
        {"pref", "set KEY int|float|string VALUE, or pref delete-all", CheckPref, &P::Pref},
        {"load", "SCENE", nullptr, &P::Load},
        {"wait", "SECONDS (0 to 1000000)", nullptr, &P::Wait},
        {"frames", "N (0 to 2147483647)", nullptr, &P::Frames},
        {"send", "OBJECT METHOD [ARG]", nullptr, &P::Send},
        {"host", "CALLBACK JSON", nullptr, &P::Host},
        {"focus", "lost|gained", nullptr, &P::Focus},
        {"expect", "CONDITION", CheckExpect, &P::Expect},
        {"until", "CONDITION [SECONDS]", CheckUntil, &P::Until},
        {"click", "PATH", nullptr, &P::Tap},
        {"drag", "PATH DX DY [SECONDS]", nullptr, &P::Drag},
        {"slider", "PATH VALUE", nullptr, &P::MoveSlider},
        {"press", "BUTTON [SECONDS]", nullptr, &P::Press},
        {"key", "KEY [SECONDS]", nullptr, &P::Key},
        {"axis", "NAME VALUE [SECONDS]", nullptr, &P::Axis},
        {"aim", "TARGET head|body [SECONDS]", nullptr, &P::Aim},
    };
    return commands;
}

// Null for an unknown name, which the caller must test. The index is built once from the table; of
// two entries with the same name, the first would win.
const ScriptCommand* FindScriptCommand(const std::string& name) {
    static const std::unordered_map<std::string, const ScriptCommand*> byName = [] {
        std::unordered_map<std::string, const ScriptCommand*> map;
        for (const ScriptCommand& c : ScriptCommands()) map.emplace(c.name, &c);
        return map;
    }();
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
}

}  // namespace app
