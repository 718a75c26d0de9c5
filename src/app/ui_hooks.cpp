/*
 * Passes the UI layer's own list of active paths on unchanged.
 */
#include "app/ui_hooks.h"

#include "engine/ui/ui_queries.h"

namespace app {

std::vector<std::string> ActiveUiPaths() { return engine::ActiveUiPaths(); }

}  // namespace app
