#pragma once
// Input scripts: one command per line, played frame by frame against the running game.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/prefs.h"
#include "engine/runtime/value.h"

namespace engine {
class Engine;
}

namespace app {

struct ScriptLine {
    int number = 0;
    std::vector<std::string> words;
};

struct Script {
    std::string file;
    std::vector<ScriptLine> lines;
};

// A script problem: bad syntax (exit 2) or a failed check (exit 3).
struct ScriptError {
    std::string message;
    int exitCode;
};

// Reads and checks every line; throws ScriptError (exit 2) naming FILE:LINE.
Script ParseScript(const std::filesystem::path& file);
Script ParseScriptText(const std::string& text, const std::string& fileName);

class ScriptPlayer {
public:
    // `runFrame` advances the game one frame, as the normal loop does; it returns false when the
    // run has to stop (a quit or broken content).
    ScriptPlayer(engine::Engine& engine, Script script, std::function<bool()> runFrame);
    // Plays the whole script; throws ScriptError on a failed check.
    void Play();

private:
    void Run(const ScriptLine& line);
    void RunFrames(long frames);
    void RunSeconds(double seconds);
    // Runs SECONDS from words[index] when given, else one frame; at least one frame.
    void RunHold(const ScriptLine& line, size_t index);
    void Tap(const ScriptLine& line);
    void Drag(const ScriptLine& line);
    void MoveSlider(const ScriptLine& line);
    void Aim(const ScriptLine& line);
    std::string Where(const ScriptLine& line) const;

    engine::Engine& engine_;
    Script script_;
    std::function<bool()> runFrame_;
    bool stopped_ = false;
};

// Evaluates a check (the words after `expect`); on failure returns what was found.
struct CheckResult {
    bool holds;
    std::string expected;
    std::string found;
};
CheckResult EvaluateCheck(engine::Engine& engine, const std::vector<std::string>& words, size_t first, size_t count);
// A stored setting as its type name and value.
std::pair<std::string, engine::Value> PrefAsValue(const engine::PrefValue& v);
// How many words a check takes, from words[first]; nullopt when it is malformed (with a reason).
std::optional<size_t> CheckArity(const std::vector<std::string>& words, size_t first, std::string& reason);

}  // namespace app
