/*
 * Plays a parsed script against a running engine: Play walks the lines in order, looks up each
 * line's command and calls the member function it names. Commands that let time pass go through
 * RunFrames or RunSeconds, which call the supplied frame function and set stopped_ once it returns
 * false. Pointer commands queue touches at screen points, while button, key and axis commands hold
 * a virtual input for a while. Failures leave as ScriptError, carrying 2 for a line that cannot be
 * carried out and 3 for an expectation the game does not meet. Handlers index their words
 * directly, so a line must already have the words its command needs.
 */
#include "app/script.h"
#include "core/scene_names.h"

#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/scene_manager.h"
#include "engine/input/input_module.h"
#include "engine/input/input_system.h"
#include "engine/ui/event_system.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_queries.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <cstdlib>

namespace app {

namespace {

using TouchKind = engine::PlatformEvent::Kind;
// Scripted fingers are numbered apart from the device's.
constexpr int kScriptFinger = 1 << 20;

// Text that does not start with a number gives 0 rather than an error.
double Number(const std::string& s) { return std::strtod(s.c_str(), nullptr); }

}  // namespace

ScriptPlayer::ScriptPlayer(engine::Engine& engine, Script script, std::function<bool()> runFrame)
    : engine_(engine), script_(std::move(script)), runFrame_(std::move(runFrame)) {
    // The input commands need the input module; a run that did not install one gets it here.
    if (!engine_.FindModule<engine::InputModule>()) engine_.AddModule(std::make_unique<engine::InputModule>());
}

// The first frame runs even without a duration, so that the game sees the held input. Its length
// counts towards the hold: for 0.5 s with a first frame of 0.02 s, RunSeconds gets the remaining
// 0.48 s.
void ScriptPlayer::RunHold(const ScriptLine& line, size_t index) {
    const double seconds = line.words.size() > index ? Number(line.words[index]) : 0;
    const double start = engine_.time().unscaledTime;
    RunFrames(1);
    if (seconds > 0) RunSeconds(seconds - (engine_.time().unscaledTime - start));
}

// Press and release use the same source number, so the release belongs to this hold. When the run
// stops midway, RunHold just returns and the release is still made.
void ScriptPlayer::HoldInput(const ScriptLine& line, size_t secondsIndex,
                             const std::function<void(int, bool)>& set) {
    const int source = engine::InputSystem::NewSource();
    set(source, true);
    RunHold(line, secondsIndex);
    set(source, false);
}

namespace {
// The object a pointer command works on: active, with a rectangle.
engine::GameObject* UiObject(const std::string& path, const std::string& where, const char* what) {
    engine::GameObject* go = engine::GameObject::Find(path);
    if (!go) throw ScriptError{where + ": expected an active UI object " + path + " to " + what + ", found none", 3};
    // Callers dereference the rectangle without a test of their own, so an object without one has
    // to be turned away here.
    if (!engine::ScreenRectOf(go))
        throw ScriptError{where + ": expected " + path + " to be a UI object, found no RectTransform on it", 3};
    return go;
}

// Only reports: the touch goes out whatever is hit, and the log line shows when another widget
// lies over the target.
void LogTapTarget(engine::Vector2 p, const std::string& path) {
    engine::GameObject* hit = engine::EventSystem::Current().WidgetAt(p);
    engine::LogDebug("script pointer on {} reaches {}", path, hit ? hit->transform()->Path() : std::string("no widget"));
}
}  // namespace

// The point is taken once, before the press, so both halves of the touch land on the same spot
// even if the object moves or goes away in between.
void ScriptPlayer::Tap(const ScriptLine& line) {
    engine::GameObject* go = UiObject(line.words[1], Where(line), "click");
    const engine::Vector2 p = engine::ScreenRectOf(go)->center();
    LogTapTarget(p, line.words[1]);
    // Down in one frame and up in the next, so that held-button readers see the touch too.
    engine::InputSystem& input = engine::InputSystem::Current();
    input.QueueTouch(TouchKind::TouchDown, kScriptFinger, p);
    RunFrames(1);
    input.QueueTouch(TouchKind::TouchUp, kScriptFinger, p);
    RunFrames(1);
}

void ScriptPlayer::Drag(const ScriptLine& line) {
    const auto& w = line.words;
    engine::GameObject* go = UiObject(w[1], Where(line), "drag");
    const engine::Vector2 from = engine::ScreenRectOf(go)->center();
    const engine::Vector2 by{static_cast<float>(Number(w[2])), static_cast<float>(Number(w[3]))};
    const double seconds = w.size() > 4 ? Number(w[4]) : 0;
    // The duration becomes a number of one-frame moves, at least one: 0.5 s at 0.02 s a frame
    // gives 25, and a missing or zero duration gives 1.
    const long steps = std::max(1L, std::lround(seconds / engine_.config().headlessFrameSeconds));
    LogTapTarget(from, w[1]);
    engine::InputSystem& input = engine::InputSystem::Current();
    input.QueueTouch(TouchKind::TouchDown, kScriptFinger, from);
    RunFrames(1);
    for (long i = 1; i <= steps && !stopped_; ++i) {
        // Each point is worked out from the start, not from the previous point, so rounding does
        // not add up. With 4 steps and 100 across, the offsets are 25, 50, 75 and 100.
        input.QueueTouch(TouchKind::TouchMove, kScriptFinger, from + by * (static_cast<float>(i) / static_cast<float>(steps)));
        RunFrames(1);
    }
    // The release is queued at the end point even when a stopped run cut the moves short.
    input.QueueTouch(TouchKind::TouchUp, kScriptFinger, from + by);
    RunFrames(1);
}

void ScriptPlayer::MoveSlider(const ScriptLine& line) {
    engine::GameObject* go = UiObject(line.words[1], Where(line), "move");
    engine::Slider* slider = go->GetComponent<engine::Slider>();
    if (!slider) throw ScriptError{Where(line) + ": expected a slider on " + line.words[1] + ", found none", 3};
    // Grab the handle where it is (no jump), then drag it to where the value lies.
    engine::Vector2 from = slider->ScreenPointForValue(slider->value());
    // Without a handle, the point computed for the current value serves as the place to grab.
    if (engine::RectTransform* handle = slider->handleRect.Get()) from = handle->ScreenRect().center();
    // Fixed before the press, so that whatever the drag moves cannot shift the target.
    const engine::Vector2 to = slider->ScreenPointForValue(static_cast<float>(Number(line.words[2])));
    LogTapTarget(from, line.words[1]);
    engine::InputSystem& input = engine::InputSystem::Current();
    input.QueueTouch(TouchKind::TouchDown, kScriptFinger, from);
    RunFrames(1);
    input.QueueTouch(TouchKind::TouchMove, kScriptFinger, to);
    RunFrames(1);
    input.QueueTouch(TouchKind::TouchUp, kScriptFinger, to);
    RunFrames(1);
}

std::string ScriptPlayer::Where(const ScriptLine& line) const {
    return script_.file + ":" + std::to_string(line.number);
}

// Once the run has stopped, the remaining lines are dropped without an error.
void ScriptPlayer::Play() {
    for (const ScriptLine& line : script_.lines) {
        if (stopped_) break;
        const ScriptCommand* command = FindScriptCommand(line.words.at(0));
        // Parsed lines always name one; a script put together some other way may not.
        if (!command)
            throw ScriptError{Where(line) + ": unknown command \"" + line.words[0] + "\"", 2};
        (this->*command->run)(line);
    }
}

// A count of zero or less runs nothing, and the frame that returns false is the last one.
void ScriptPlayer::RunFrames(long frames) {
    for (long i = 0; i < frames && !stopped_; ++i)
        if (!runFrame_()) stopped_ = true;
}

// Counts unscaled time, so a wait also ends while the game has set its time scale to 0.
void ScriptPlayer::RunSeconds(double seconds) {
    // The small allowance absorbs rounding in summed frame times. Ten frames of 0.1 s add up to
    // just under 1.0, which would otherwise cost an eleventh frame.
    const double end = engine_.time().unscaledTime + seconds - 1e-9;
    while (!stopped_ && engine_.time().unscaledTime < end)
        if (!runFrame_()) stopped_ = true;
}

void ScriptPlayer::Pref(const ScriptLine& line) {
    const auto& w = line.words;
    // Tested first because this form needs no key, type or value, and the other branches read
    // words 2 to 4.
    if (w[1] == "delete-all") {
        engine::Prefs::DeleteAll();
    } else if (w[3] == "int") {
        engine::Prefs::SetInt(w[2], static_cast<int>(std::strtol(w[4].c_str(), nullptr, 10)));
    } else if (w[3] == "float") {
        engine::Prefs::SetFloat(w[2], std::strtof(w[4].c_str(), nullptr));
    } else {
        engine::Prefs::SetString(w[2], w[4]);
    }
}

void ScriptPlayer::Load(const ScriptLine& line) {
    const std::string& scene = line.words[1];
    char* end = nullptr;
    const long index = std::strtol(scene.c_str(), &end, 10);
    // A word that is a number to its last character is a scene index, anything else a scene name:
    // "3" asks for index 3, "3b" for a scene of that name.
    const bool ok = (end == scene.c_str() + scene.size())
                        ? engine_.scenes().Request(static_cast<int>(index))
                        : engine_.scenes().Request(scene);
    if (!ok) throw ScriptError{Where(line) + ": there is no scene " + scene, 2};
}

void ScriptPlayer::Wait(const ScriptLine& line) {
    RunSeconds(Number(line.words[1]));
}

void ScriptPlayer::Frames(const ScriptLine& line) {
    RunFrames(std::strtol(line.words[1].c_str(), nullptr, 10));
}

void ScriptPlayer::Send(const ScriptLine& line) {
    const auto& w = line.words;
    const engine::Value argument(w.size() > 3 ? w[3] : std::string());
    // Without a fourth word a null pointer goes out, which keeps a call with no argument apart
    // from one with an empty text.
    if (!engine_.SendMessage(w[1], w[2], w.size() > 3 ? &argument : nullptr))
        throw ScriptError{Where(line) + ": expected an active object " + w[1] + " to send " + w[2] +
                              " to, found none",
                          3};
}

void ScriptPlayer::Host(const ScriptLine& line) {
    // AdsMgr gives its object this name in Awake, so a script can play the host's part, for
    // instance by sending onAdComplete with a JSON record.
    engine_.QueueMessage(game::names::kSDKManager, line.words[1], line.words[2]);
}

void ScriptPlayer::Focus(const ScriptLine& line) {
    // Any word other than "gained" counts as focus lost.
    engine_.QueueFocus(line.words[1] == "gained");
}

void ScriptPlayer::Press(const ScriptLine& line) {
    const std::string& button = line.words[1];
    engine::InputSystem& input = engine::InputSystem::Current();
    if (!input.KnowsButton(button))
        throw ScriptError{Where(line) + ": expected a button " + button +
                              " in the input bindings or on-screen controls, found none",
                          3};
    HoldInput(line, 2,
              [&](int source, bool held) { input.SetVirtualButton(button, source, held); });
}

void ScriptPlayer::Key(const ScriptLine& line) {
    engine::InputSystem& input = engine::InputSystem::Current();
    // The name must be a known key by now, since the lookup's result is used without a test.
    const engine::KeyCode key = *engine::KeyCodeFromName(line.words[1]);
    HoldInput(line, 2, [&](int source, bool held) { input.SetVirtualKey(key, source, held); });
}

void ScriptPlayer::Axis(const ScriptLine& line) {
    const std::string& axis = line.words[1];
    engine::InputSystem& input = engine::InputSystem::Current();
    if (!input.KnowsAxis(axis))
        throw ScriptError{Where(line) + ": expected an axis " + axis +
                              " in the input bindings or on-screen controls, found none",
                          3};
    const float value = static_cast<float>(Number(line.words[2]));
    // Word 3 is the optional duration here, one further than for buttons and keys, because word 2
    // holds the value. Releasing sets this source back to 0.
    HoldInput(line, 3,
              [&](int source, bool held) { input.SetVirtualAxis(axis, source, held ? value : 0); });
}

void ScriptPlayer::Expect(const ScriptLine& line) {
    const auto& w = line.words;
    // Checks once, on the state as it stands, without running a frame; Until is the form that
    // waits.
    CheckResult r = EvaluateCheck(engine_, w, 1, w.size() - 1);
    if (!r.holds)
        throw ScriptError{Where(line) + ": expected " + r.expected + ", found " + r.found, 3};
}

void ScriptPlayer::Until(const ScriptLine& line) {
    const auto& w = line.words;
    std::string reason;
    const size_t arity = *CheckArity(w, 1, reason);
    // One word beyond those the check takes is the time limit. For a check of three words, a line
    // of five words ends in its limit, and a line of four gets 30 s.
    const double limit = (w.size() - 1 > arity) ? std::strtod(w.back().c_str(), nullptr) : 30.0;
    const double end = engine_.time().unscaledTime + limit;
    for (;;) {
        // Evaluated before the clock is looked at, so a check that already holds passes without a
        // frame, and the state after the last frame still gets its chance.
        CheckResult r = EvaluateCheck(engine_, w, 1, arity);
        if (r.holds) break;
        // A run that stops while waiting fails the line, whereas a plain wait just ends.
        if (stopped_ || engine_.time().unscaledTime >= end - 1e-9)
            throw ScriptError{Where(line) + ": expected " + r.expected + " within " +
                                  engine::Value(limit).ToText() + " s, found " + r.found,
                              3};
        RunFrames(1);
    }
}

}  // namespace app
