#pragma once
// What the desktop offers once a window is open: its clipboard and its handler for links. The
// window installs these when it opens and takes them back when it closes; until then (headless
// runs, tests) there is no desktop and Clipboard and UrlOpener only keep what they are given.
#include <string>

namespace engine {

struct DesktopServices {
    // Each returns null on success, or the desktop's reason for refusing.
    const char* (*setClipboardText)(const std::string& text) = nullptr;
    const char* (*openUrl)(const std::string& url) = nullptr;

    // The desktop of the open window, or null.
    static const DesktopServices* Current();
    static void SetCurrent(const DesktopServices* services);
};

}  // namespace engine
