#include "app/modules.h"

#include "engine/runtime/engine.h"

namespace app {

void InstallModules(engine::Engine&, const Options&) {}

}  // namespace app
