#include "app/script.h"

#include "engine/window/key_code.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace app {

namespace {

std::vector<std::string> SplitWords(const std::string& line, bool& unclosedQuote) {
    std::vector<std::string> words;
    std::string current;
    bool inWord = false, quoted = false;
    unclosedQuote = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) current += line[++i];
            else if (c == '"') quoted = false;
            else current += c;
        } else if (c == '"' && !inWord) {
            // A quote opens a word; inside a word (a JSON record) it is a character like any other.
            quoted = inWord = true;
        } else if (c == '#') {
            break;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            if (inWord) words.push_back(std::move(current));
            current.clear();
            inWord = false;
        } else {
            current += c;
            inWord = true;
        }
    }
    if (quoted) unclosedQuote = true;
    if (inWord) words.push_back(std::move(current));
    return words;
}

// Every number of a script ends up in a float, an int or a count of frames: each is parsed
// whole and held to a range that those can take.
constexpr double kMaxMagnitude = 1e9;
constexpr double kMaxSeconds = 1e6;

bool ParsesAsDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size();
}

bool IsNumber(const std::string& s) {
    double d = 0;
    return ParsesAsDouble(s, d) && errno != ERANGE && std::isfinite(d) && std::fabs(d) <= kMaxMagnitude;
}

bool IsInteger(const std::string& s) {
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}

bool IsDuration(const std::string& s) {
    const double d = IsNumber(s) ? std::strtod(s.c_str(), nullptr) : -1;
    return d >= 0 && d <= kMaxSeconds;
}

// A compared value may be a text; one that reads as a number must be a number a check can hold.
bool IsComparable(const std::string& s) {
    double d = 0;
    return !ParsesAsDouble(s, d) || IsNumber(s);
}

// Returns an empty string when the line is well formed, else the reason.
std::string CheckLine(const std::vector<std::string>& w) {
    const std::string& c = w[0];
    const size_t n = w.size() - 1;
    auto needs = [&](size_t lo, size_t hi, const char* form) -> std::string {
        if (n < lo || n > hi) return std::string("usage: ") + form;
        return {};
    };
    if (c == "pref") {
        if (n == 1 && w[1] == "delete-all") return {};
        if (n == 4 && w[1] == "set") {
            if (w[3] == "int" && !IsInteger(w[4])) return "an int setting needs a whole number from -2147483648 to 2147483647";
            if (w[3] == "float" && !IsNumber(w[4])) return "a float setting needs a number from -1e9 to 1e9";
            if (w[3] != "int" && w[3] != "float" && w[3] != "string") return "the type is int, float or string";
            return {};
        }
        return "usage: pref set KEY int|float|string VALUE, or pref delete-all";
    }
    if (c == "load") {
        if (n == 1 && w[1].find_first_not_of("0123456789") == std::string::npos && !IsInteger(w[1]))
            return "no build index is " + w[1];
        return needs(1, 1, "load SCENE");
    }
    if (c == "wait") {
        if (n != 1 || !IsDuration(w[1])) return "usage: wait SECONDS (0 to 1000000)";
        return {};
    }
    if (c == "frames") {
        if (n != 1 || !IsInteger(w[1]) || w[1][0] == '-') return "usage: frames N (0 to 2147483647)";
        return {};
    }
    if (c == "send") return needs(2, 3, "send OBJECT METHOD [ARG]");
    if (c == "host") return needs(2, 2, "host CALLBACK JSON");
    if (c == "focus") {
        if (n != 1 || (w[1] != "lost" && w[1] != "gained")) return "usage: focus lost|gained";
        return {};
    }
    if (c == "expect" || c == "until") {
        std::string reason;
        auto arity = CheckArity(w, 1, reason);
        if (!arity) return reason;
        const size_t rest = n - *arity;
        if (c == "expect" && rest != 0) return "unexpected words after the check";
        if (c == "until" && (rest > 1 || (rest == 1 && !IsDuration(w.back())))) return "usage: until CONDITION [SECONDS]";
        if (!IsComparable(w[*arity])) return "the value \"" + w[*arity] + "\" is not a number a check can compare";
        return {};
    }
    if (c == "click") return needs(1, 1, "click PATH");
    if (c == "drag") {
        if (n < 3 || n > 4 || !IsNumber(w[2]) || !IsNumber(w[3]) || (n == 4 && !IsDuration(w[4])))
            return "usage: drag PATH DX DY [SECONDS]";
        return {};
    }
    if (c == "slider") {
        if (n != 2 || !IsNumber(w[2])) return "usage: slider PATH VALUE";
        return {};
    }
    if (c == "press") {
        if (n < 1 || n > 2 || (n == 2 && !IsDuration(w[2]))) return "usage: press BUTTON [SECONDS]";
        return {};
    }
    if (c == "key") {
        if (n < 1 || n > 2 || (n == 2 && !IsDuration(w[2]))) return "usage: key KEY [SECONDS]";
        if (!engine::KeyCodeFromName(w[1])) return "no key is called \"" + w[1] + "\"";
        return {};
    }
    if (c == "axis") {
        if (n < 2 || n > 3 || !IsNumber(w[2]) || (n == 3 && !IsDuration(w[3]))) return "usage: axis NAME VALUE [SECONDS]";
        return {};
    }
    if (c == "aim") {
        if (n < 2 || n > 3 || (w[2] != "head" && w[2] != "body") || (n == 3 && !IsDuration(w[3])))
            return "usage: aim TARGET head|body [SECONDS]";
        return {};
    }
    return "unknown command \"" + c + "\"";
}

}  // namespace

std::optional<size_t> CheckArity(const std::vector<std::string>& w, size_t first, std::string& reason) {
    if (first >= w.size()) {
        reason = "a check is missing";
        return std::nullopt;
    }
    const std::string& kind = w[first];
    const size_t have = w.size() - first - 1;
    static const std::map<std::string, size_t> fixed = {{"scene", 1}, {"active", 1},   {"inactive", 1},
                                                        {"pref", 3},  {"text", 3},     {"hostcalls", 3},     {"field", 5},
                                                        {"timescale", 2}};
    if (kind == "event") {
        if (have == 0) {
            reason = "usage: event NAME [FIELD=VALUE]";
            return std::nullopt;
        }
        return (have >= 2 && w[first + 2].find('=') != std::string::npos) ? 3 : 2;
    }
    auto it = fixed.find(kind);
    if (it == fixed.end()) {
        reason = "unknown check \"" + kind + "\"";
        return std::nullopt;
    }
    if (have < it->second) {
        reason = "the check " + kind + " needs " + std::to_string(it->second) + " words";
        return std::nullopt;
    }
    if (kind == "text" && w[first + 2] != "==" && w[first + 2] != "!=" && w[first + 2] != "contains") {
        reason = "the text check compares with ==, != or contains";
        return std::nullopt;
    }
    return it->second + 1;
}

Script ParseScriptText(const std::string& text, const std::string& fileName) {
    Script script{fileName, {}};
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        bool unclosed = false;
        std::vector<std::string> words = SplitWords(line, unclosed);
        if (unclosed) throw ScriptError{fileName + ":" + std::to_string(number) + ": a quoted word is not closed", 2};
        if (words.empty()) continue;
        if (std::string reason = CheckLine(words); !reason.empty())
            throw ScriptError{fileName + ":" + std::to_string(number) + ": " + reason, 2};
        script.lines.push_back({number, std::move(words)});
    }
    return script;
}

Script ParseScript(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw ScriptError{file.string() + ": cannot be read", 2};
    std::stringstream text;
    text << in.rdbuf();
    return ParseScriptText(text.str(), file.string());
}

}  // namespace app
