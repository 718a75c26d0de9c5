#include "app/script.h"

#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/scene_manager.h"

#include <cmath>
#include <cstdlib>

namespace app {

ScriptPlayer::ScriptPlayer(engine::Engine& engine, Script script, std::function<bool()> runFrame)
    : engine_(engine), script_(std::move(script)), runFrame_(std::move(runFrame)) {}

std::string ScriptPlayer::Where(const ScriptLine& line) const {
    return script_.file + ":" + std::to_string(line.number);
}

void ScriptPlayer::Play() {
    for (const ScriptLine& line : script_.lines) {
        if (stopped_) break;
        Run(line);
    }
}

void ScriptPlayer::RunFrames(long frames) {
    for (long i = 0; i < frames && !stopped_; ++i)
        if (!runFrame_()) stopped_ = true;
}

void ScriptPlayer::RunSeconds(double seconds) {
    const double end = engine_.time().unscaledTime + seconds - 1e-9;
    while (!stopped_ && engine_.time().unscaledTime < end)
        if (!runFrame_()) stopped_ = true;
}

void ScriptPlayer::Run(const ScriptLine& line) {
    const auto& w = line.words;
    const std::string& c = w[0];
    if (c == "pref") {
        if (w[1] == "delete-all") {
            engine::Prefs::DeleteAll();
        } else if (w[3] == "int") {
            engine::Prefs::SetInt(w[2], static_cast<int>(std::strtol(w[4].c_str(), nullptr, 10)));
        } else if (w[3] == "float") {
            engine::Prefs::SetFloat(w[2], std::strtof(w[4].c_str(), nullptr));
        } else {
            engine::Prefs::SetString(w[2], w[4]);
        }
    } else if (c == "load") {
        char* end = nullptr;
        const long index = std::strtol(w[1].c_str(), &end, 10);
        const bool ok = (end == w[1].c_str() + w[1].size()) ? engine_.scenes().Request(static_cast<int>(index))
                                                           : engine_.scenes().Request(w[1]);
        if (!ok) throw ScriptError{Where(line) + ": there is no scene " + w[1], 2};
    } else if (c == "wait") {
        RunSeconds(std::strtod(w[1].c_str(), nullptr));
    } else if (c == "frames") {
        RunFrames(std::strtol(w[1].c_str(), nullptr, 10));
    } else if (c == "send") {
        const engine::Value argument(w.size() > 3 ? w[3] : std::string());
        if (!engine_.SendMessage(w[1], w[2], w.size() > 3 ? &argument : nullptr))
            throw ScriptError{Where(line) + ": expected an active object " + w[1] + " to send " + w[2] + " to, found none", 3};
    } else if (c == "host") {
        engine_.QueueMessage("SDKManager", w[1], w[2]);
    } else if (c == "focus") {
        engine_.QueueFocus(w[1] == "gained");
    } else if (c == "expect") {
        CheckResult r = EvaluateCheck(engine_, w, 1, w.size() - 1);
        if (!r.holds) throw ScriptError{Where(line) + ": expected " + r.expected + ", found " + r.found, 3};
    } else if (c == "until") {
        std::string reason;
        const size_t arity = *CheckArity(w, 1, reason);
        const double limit = (w.size() - 1 > arity) ? std::strtod(w.back().c_str(), nullptr) : 30.0;
        const double end = engine_.time().unscaledTime + limit;
        for (;;) {
            CheckResult r = EvaluateCheck(engine_, w, 1, arity);
            if (r.holds) break;
            if (stopped_ || engine_.time().unscaledTime >= end - 1e-9)
                throw ScriptError{Where(line) + ": expected " + r.expected + " within " + engine::Value(limit).ToText() +
                                      " s, found " + r.found,
                                  3};
            RunFrames(1);
        }
    }
}

}  // namespace app
