/*
 * Turns script text into numbered lines of words and rejects the first malformed line with exit
 * code 2, before a Script is returned. ParseScript reads the file and passes its text to
 * ParseScriptText, which cuts it into lines, splits them into words and lets CheckLine apply the
 * command's own check or its form. CheckArity serves the commands that take a condition, telling
 * them how many words it covers.
 */
#include "app/script.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

namespace app {

namespace {

// Keeps inWord apart from quoted so that "" yields an empty word instead of none. Text right after
// a closing quote joins the same word.
std::vector<std::string> SplitWords(const std::string& line, bool& unclosedQuote) {
    std::vector<std::string> words;
    std::string current;
    bool inWord = false, quoted = false;
    unclosedQuote = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // A backslash escapes just a quote or another backslash; before any other character it
            // stays, so \n remains two characters.
            if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) current += line[++i];
            else if (c == '"') quoted = false;
            else current += c;
        } else if (c == '"' && !inWord) {
            // A quote opens a word; inside a word (a JSON record) it is a character like any other.
            quoted = inWord = true;
        } else if (c == '#') {
            // Outside quotes a # ends the line even inside a word: `load Menu#1` loads Menu. The
            // word begun so far is still added below.
            break;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            // A carriage return separates words too, so files with CRLF line ends leave no stray
            // character on the last word.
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

// Returns an empty string when the line is well formed, else the reason.
std::string CheckLine(const std::vector<std::string>& w) {
    // Needs at least one word; ParseScriptText skips empty lines before calling.
    const ScriptCommand* command = FindScriptCommand(w[0]);
    if (!command) return "unknown command \"" + w[0] + "\"";
    return command->check ? command->check(*command, w) : CheckAgainstForm(*command, w);
}

}  // namespace

std::optional<size_t> CheckArity(const std::vector<std::string>& w, size_t first, std::string& reason) {
    if (first >= w.size()) {
        reason = "a check is missing";
        return std::nullopt;
    }
    const std::string& kind = w[first];
    const size_t have = w.size() - first - 1;
    // Counts the words after the kind; the result adds one for the kind itself.
    static const std::map<std::string, size_t> fixed = {{"scene", 1}, {"active", 1},   {"inactive", 1},
                                                        {"pref", 3},  {"text", 3},     {"hostcalls", 3},     {"field", 5},
                                                        {"timescale", 2}};
    if (kind == "event") {
        if (have == 0) {
            reason = "usage: event NAME [FIELD=VALUE]";
            return std::nullopt;
        }
        // The second word after `event` belongs to the check if it holds an equals sign. In `until
        // event win 5` the result is 2 and the 5 is left over as the time limit.
        return (have >= 2 && w[first + 2].find('=') != std::string::npos) ? 3 : 2;
    }
    auto it = fixed.find(kind);
    if (it == fixed.end()) {
        reason = "unknown check \"" + kind + "\"";
        return std::nullopt;
    }
    // Extra words are no error here, because the caller decides what may follow a check.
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
    int number = 0;
    for (size_t start = 0; start < text.size();) {
        // Without a final newline find returns npos, which min turns into the end of the text;
        // start then passes the end and the loop stops.
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        // Blank and comment lines count too, so the number matches the one an editor shows.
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
    // An empty file leaves the text empty and gives a script without lines, not an error.
    text << in.rdbuf();
    return ParseScriptText(text.str(), file.string());
}

}  // namespace app
