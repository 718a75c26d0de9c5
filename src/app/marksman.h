#pragma once
// The built-in marksman of --autoplay: it plays the stored mission through the same input a
// player gives (a tap on the play button, the zoom slider, the look axes, the fire button),
// waiting for each control to come within a thumb's reach as a player would (a new player's coach
// hands them over one at a time), and reports each step on the log.
#include <functional>

namespace engine {
class Engine;
}

namespace app {

// Plays until the mission is won or lost, or `maxSeconds` of game time pass. Throws ScriptError
// (exit 3) when the mission cannot be played: no play button, no one left to aim at, no outcome.
void PlayAsMarksman(engine::Engine& engine, std::function<bool()> runFrame, double maxSeconds = 90);

}  // namespace app
