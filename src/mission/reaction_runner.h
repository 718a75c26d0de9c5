#pragma once
// Running a mission record's reaction steps from the areas below the one that knows how: the
// interpreter lives with the level's people and paths (characters) and registers itself here;
// the rifle and the bullet camera run their mission's steps through it. Without an interpreter
// linked, the steps are reported and skipped.
#include "mission/mission_record.h"

namespace engine {
class Behaviour;
}

namespace game::reaction_runner {

// Runs `steps` in order on behalf of `runner` (the target of the steps that call by name).
using Interpreter = void (*)(engine::Behaviour& runner, const ReactionSteps& steps);

void Register(Interpreter interpreter);
void Run(engine::Behaviour& runner, const ReactionSteps& steps);

}  // namespace game::reaction_runner
