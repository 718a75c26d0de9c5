#pragma once
// What the program asks of the UI layer for scripts and dumps.
#include <string>
#include <vector>

namespace app {

// Paths of active UI objects under enabled canvases.
std::vector<std::string> ActiveUiPaths();

}  // namespace app
