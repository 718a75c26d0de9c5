#pragma once
#include "app/options.h"

namespace app {

// Runs the game as the options say and returns the process exit status:
// 0 done, 1 broken content or a fault at run time, 2 a wrong command line or script, 3 a failed check.
int RunGame(const Options& options);

}  // namespace app
