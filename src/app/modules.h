#pragma once
#include "app/options.h"

namespace engine {
class Engine;
}

namespace app {

// Adds the engine modules in the order the frame runs them.
void InstallModules(engine::Engine& engine, const Options& options);

}  // namespace app
