/*
 * Keeps a single function pointer that Register sets and Run calls, so registration has to precede
 * the first Run; a later Register replaces the earlier interpreter.
 */
#include "mission/reaction_runner.h"

#include "engine/platform/log.h"
#include "engine/runtime/component.h"
#include "engine/runtime/type_info.h"

namespace game::reaction_runner {

namespace {
Interpreter registered = nullptr;
}

void Register(Interpreter interpreter) {
    registered = interpreter;
}

void Run(engine::Behaviour& runner, const ReactionSteps& steps) {
    if (registered) {
        // A registered interpreter is called even for an empty list.
        registered(runner, steps);
    } else if (!steps.empty()) {
        engine::LogError("{}: no reaction-step interpreter in this build; {} steps skipped",
                         runner.GetType().name, steps.size());
    }
}

}  // namespace game::reaction_runner
