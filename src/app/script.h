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

class ScriptPlayer;

// A command of the script language: one entry of ScriptCommands() is all a command needs.
struct ScriptCommand {
    const char* name;
    // The arguments after the name as the usage message shows them, which is also their shape:
    // SECONDS is a duration, N a count of frames, DX, DY and VALUE numbers, KEY a key's name,
    // SCENE a scene's name or build index, a|b one of those words, any other name one word;
    // [...] may be left out, and a note in parentheses at the end is for the reader only.
    const char* form;
    // Checks a line whose shape the form cannot tell (several forms, a check): the reason it is
    // malformed, or "". Null: the form is the check.
    std::string (*check)(const ScriptCommand& command, const std::vector<std::string>& words);
    void (ScriptPlayer::*run)(const ScriptLine& line);
};

// Every command, in one table that both the parser and the player read (script_commands.cpp).
const std::vector<ScriptCommand>& ScriptCommands();
const ScriptCommand* FindScriptCommand(const std::string& name);
// "usage: NAME FORM".
std::string UsageOf(const ScriptCommand& command);
// Whether `words` (the command's name first) fit its form: the reason when they do not, or "".
std::string CheckAgainstForm(const ScriptCommand& command, const std::vector<std::string>& words);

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
  friend const std::vector<ScriptCommand>& ScriptCommands();

  void RunFrames(long frames);
  void RunSeconds(double seconds);
  // Runs SECONDS from words[index] when given, else one frame; at least one frame.
  void RunHold(const ScriptLine& line, size_t index);
  // Holds a virtual input of a source of its own (set(source, true)) for RunHold, then lets go.
  void HoldInput(const ScriptLine& line, size_t secondsIndex,
                 const std::function<void(int, bool)>& set);
  std::string Where(const ScriptLine& line) const;

  // The commands, one handler each.
  void Pref(const ScriptLine& line);
  void Load(const ScriptLine& line);
  void Wait(const ScriptLine& line);
  void Frames(const ScriptLine& line);
  void Send(const ScriptLine& line);
  void Host(const ScriptLine& line);
  void Focus(const ScriptLine& line);
  void Expect(const ScriptLine& line);
  void Until(const ScriptLine& line);
  void Tap(const ScriptLine& line);
  void Drag(const ScriptLine& line);
  void MoveSlider(const ScriptLine& line);
  void Press(const ScriptLine& line);
  void Key(const ScriptLine& line);
  void Axis(const ScriptLine& line);
  void Aim(const ScriptLine& line);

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
