#pragma once
// Opening a link: a web page (https:) or a new e-mail (mailto:) goes to the desktop's own handler
// as one address, never through a shell. Any other address, or one with spaces or control
// characters, is refused with a log line. Without a window (headless runs, tests) the address is
// only recorded, so that no run of the tests starts a browser.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct UrlOpener {
    static bool IsAllowed(std::string_view url);
    // True when the address was accepted (and handed to the desktop when there is one).
    static bool Open(const std::string& url);
    // The addresses accepted in this run, in order.
    static const std::vector<std::string>& opened();
    static void ClearOpened();
};

}  // namespace engine
