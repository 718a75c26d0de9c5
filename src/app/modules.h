#pragma once
#include "app/options.h"

namespace engine {
class Engine;
class Window;
}  // namespace engine

namespace app {

// Adds the engine modules in the order the frame runs them. `window` is null headless: then
// nothing draws and no GL call is made.
void InstallModules(engine::Engine& engine, const Options& options, engine::Window* window);

}  // namespace app
