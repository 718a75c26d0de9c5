// The `aim` command: steer the look input until the centre ray meets a person's head or body.
#include "app/look_steering.h"
#include "app/script.h"

#include "engine/platform/log.h"
#include "engine/physics/collider.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/game_object.h"

#include <cstdlib>
#include <sstream>

namespace app {

namespace {

// Limit in unscaled seconds when the line gives none.
constexpr double kDefaultAimSeconds = 15;

// TARGET is an object name or path, or tag:TAG for the first tagged object with such a collider.
engine::Collider* FindAimTarget(const std::string& target, bool head) {
    // rfind from position 0 is a starts-with test; substr(4) then drops "tag:". Tagged objects
    // without a matching collider are passed over.
    if (target.rfind("tag:", 0) == 0) {
        for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag(target.substr(4)))
            if (engine::Collider* c = AimCollider(*go, head)) return c;
        return nullptr;
    }
    engine::GameObject* go = engine::GameObject::Find(target);
    return go ? AimCollider(*go, head) : nullptr;
}

}  // namespace

// Each round looks up the target, steers, tests the deadline and then runs a frame. Steering comes
// before the deadline, so a view already on target succeeds without a frame, and a limit of 0
// still gets one try. If stopped_ is set, the command ends without an error.
void ScriptPlayer::Aim(const ScriptLine& line) {
    const auto& w = line.words;
    const bool head = w[2] == "head";
    const double seconds = w.size() > 3 ? std::strtod(w[3].c_str(), nullptr) : kDefaultAimSeconds;
    const double deadline = engine_.time().unscaledTime + seconds;
    LookSteering steering;
    while (!stopped_) {
        // Looked up afresh each round, since a frame can remove or deactivate the object, and a
        // pointer kept across frames could dangle.
        engine::Collider* target = FindAimTarget(w[1], head);
        if (!target)
            throw ScriptError{Where(line) + ": expected an active " + w[1] + " with a " + (head ? "head" : "body") +
                                  " collider to aim at, found none",
                              3};
        if (steering.Step(*target)) {
            engine::LogInfo("aim: on {}'s {} at {:.2f} s", target->gameObject()->name(), w[2],
                            engine_.time().unscaledTime);
            return;
        }
        if (engine_.time().unscaledTime >= deadline) {
            std::ostringstream off;
            off.precision(2);
            off << std::fixed << seconds << " s, found it " << steering.lastError().x << "° across and " << steering.lastError().y << "° up";
            throw ScriptError{Where(line) + ": expected the view on " + w[1] + "'s " + w[2] + " within " + off.str() + " off",
                              3};
        }
        // Lets the game advance by a frame, without which neither the clock nor the target would
        // move.
        RunFrames(1);
    }
}

}  // namespace app
