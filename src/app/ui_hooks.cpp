#include "app/ui_hooks.h"

namespace app {

std::vector<std::string> ActiveUiPaths() { return {}; }

}  // namespace app
