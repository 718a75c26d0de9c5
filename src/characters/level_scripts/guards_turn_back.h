#pragma once
// The guards of mission index 12 turning back when the player gives the position away: they stand
// nervous, then run back the way they came along their paths (the followers restart from their
// saved places, reversed, the riders turned round) and stop at the path start; the escape points
// under "Fail Cubes" are switched on so that a guard reaching one fails the mission.
#include <array>

namespace game::level_ai::guards {

inline constexpr int kGuards = 3;             // paths 0 ... 2 carry the guards
inline constexpr int kNervousCharacters = 4;  // characters 0 ... 3 stand nervous
inline constexpr int kEscapePoints = 2;       // children 0 and 1 of "Fail Cubes"

// Step 1: every path stops; characters 0 ... 3 stand nervous; the guards' places along their
// paths are written into `saved` (a guard without a follower keeps its old value); the escape
// points are switched on when "Fail Cubes" exists.
void StandNervous(std::array<float*, kGuards> saved);
// Step 2: the guards' followers go to the path end and turn there (ping-pong); when `runBack`,
// every path starts again and every character runs with the rifle.
void TurnAtPathEnd(bool runBack);
// Step 3: the followers go back to the saved places, the riders face the way they now run, and
// they stop at the path start.
void RunBackFrom(std::array<float, kGuards> saved);

}  // namespace game::level_ai::guards
