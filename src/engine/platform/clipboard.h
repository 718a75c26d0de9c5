#pragma once
// The desktop's clipboard. Without a window (headless runs, tests) the text is only kept here, so
// that no run of the tests touches the clipboard of the machine it runs on.
#include <string>

namespace engine {

struct Clipboard {
    // True when the text reached the desktop's clipboard or, without one, was kept.
    static bool SetText(const std::string& text);
    // The last text set in this run.
    static const std::string& lastText();
};

}  // namespace engine
