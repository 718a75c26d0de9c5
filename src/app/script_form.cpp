// A command's form read as the shape of its arguments, and a line checked against it.
#include "app/script.h"
#include "app/script_words.h"

#include "engine/window/key_code.h"

#include <algorithm>
#include <sstream>
#include <unordered_map>

namespace app {

namespace {

enum class ArgKind { Word, Number, Duration, Count, Key, Scene, Choice };

struct FormArg {
    ArgKind kind = ArgKind::Word;
    // Filled for Choice alone.
    std::vector<std::string> choices;
    bool optional = false;
};

// Names are matched exactly, and others, such as PATH or TARGET, become plain words. A new
// placeholder with a type of its own needs a line here, or it accepts any word.
ArgKind KindOfName(const std::string& name) {
    if (name == "SECONDS") return ArgKind::Duration;
    if (name == "N") return ArgKind::Count;
    if (name == "DX" || name == "DY" || name == "VALUE") return ArgKind::Number;
    if (name == "KEY") return ArgKind::Key;
    if (name == "SCENE") return ArgKind::Scene;
    return ArgKind::Word;
}

std::vector<FormArg> ReadForm(std::string form) {
    // Cuts the note off, so "N (0 to 2147483647)" becomes "N"; otherwise its words would be read
    // as further arguments. The range in a note is therefore not enforced from here.
    if (size_t note = form.find(" ("); note != std::string::npos) form.erase(note);
    std::vector<FormArg> args;
    std::istringstream in(form);
    for (std::string token; in >> token;) {
        FormArg arg;
        // Brackets come off before the search for |, so a choice can be optional too. They must
        // enclose a single token.
        if (token.size() > 2 && token.front() == '[' && token.back() == ']') {
            arg.optional = true;
            token = token.substr(1, token.size() - 2);
        }
        if (token.find('|') != std::string::npos) {
            arg.kind = ArgKind::Choice;
            std::istringstream options(token);
            for (std::string option; std::getline(options, option, '|');)
                arg.choices.push_back(option);
        } else {
            arg.kind = KindOfName(token);
        }
        args.push_back(std::move(arg));
    }
    return args;
}

bool HasShape(const FormArg& arg, const std::string& word) {
    switch (arg.kind) {
        case ArgKind::Number:
            return IsNumber(word);
        case ArgKind::Duration:
            return IsDuration(word);
        case ArgKind::Count:
            return IsInteger(word) && word[0] != '-';
        case ArgKind::Choice:
            return std::find(arg.choices.begin(), arg.choices.end(), word) != arg.choices.end();
        // Any word passes for these. ValueProblem judges keys and scenes later, with a reason more
        // precise than the usage line.
        case ArgKind::Word:
        case ArgKind::Key:
        case ArgKind::Scene:
            break;
    }
    return true;
}

// What a word of the right shape can still get wrong: a key or a build index that is none.
std::string ValueProblem(const FormArg& arg, const std::string& word) {
    if (arg.kind == ArgKind::Key && !engine::KeyCodeFromName(word))
        return "no key is called \"" + word + "\"";
    // Digits alone are a build index and must fit an integer, so 99999999999 is refused. With any
    // other character the word is a name, and is not looked up here.
    if (arg.kind == ArgKind::Scene && word.find_first_not_of("0123456789") == std::string::npos &&
        !IsInteger(word))
        return "no build index is " + word;
    return {};
}

}  // namespace

std::string UsageOf(const ScriptCommand& command) {
    return std::string("usage: ") + command.name + " " + command.form;
}

std::string CheckAgainstForm(const ScriptCommand& command, const std::vector<std::string>& words) {
    // Forms are few and fixed; the marksman checks one for every step it takes.
    static std::unordered_map<std::string, std::vector<FormArg>> forms;
    // Keyed by the form's text, so commands with equal forms share one entry.
    auto known = forms.find(command.form);
    if (known == forms.end()) known = forms.emplace(command.form, ReadForm(command.form)).first;
    const std::vector<FormArg>& args = known->second;
    // The command's name must be words[0]; an empty list would wrap around.
    const size_t given = words.size() - 1;
    // Words are matched to arguments by position, so optional ones have to stand last in a form.
    // "PATH DX DY [SECONDS]" takes three or four.
    const size_t required = static_cast<size_t>(
        std::count_if(args.begin(), args.end(), [](const FormArg& a) { return !a.optional; }));
    if (given < required || given > args.size()) return UsageOf(command);
    for (size_t i = 0; i < given; ++i)
        if (!HasShape(args[i], words[i + 1])) return UsageOf(command);
    // A second pass, so that a wrong shape anywhere is reported before a wrong value.
    for (size_t i = 0; i < given; ++i)
        if (std::string problem = ValueProblem(args[i], words[i + 1]); !problem.empty())
            return problem;
    return {};
}

}  // namespace app
