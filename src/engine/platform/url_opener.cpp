/*
 * Accepts only https: and mailto: addresses without spaces or control characters, records them
 * until ClearOpened, then passes them to the desktop if it has an opener. Open returns true even
 * when the desktop reports a failure.
 */
#include "engine/platform/url_opener.h"

#include "engine/platform/desktop_services.h"
#include "engine/platform/log.h"

namespace engine {

namespace {

std::vector<std::string>& Opened() {
    static std::vector<std::string> opened;
    return opened;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.size() > prefix.size() && s.substr(0, prefix.size()) == prefix;
}

}  // namespace

bool UrlOpener::IsAllowed(std::string_view url) {
    if (!StartsWith(url, "https://") && !StartsWith(url, "mailto:")) return false;
    for (const char c : url) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and fail the test
        // below.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F) return false;
    }
    return true;
}

bool UrlOpener::Open(const std::string& url) {
    if (!IsAllowed(url)) {
        LogWarn("not opening \"{}\": only https: and mailto: addresses without spaces are opened", url);
        return false;
    }
    Opened().push_back(url);
    const DesktopServices* desktop = DesktopServices::Current();
    if (!desktop || !desktop->openUrl) {
        LogInfo("link (no desktop to open it on): {}", url);
        return true;
    }
    if (const char* why = desktop->openUrl(url))
        LogWarn("the desktop could not open {}: {}", url, why);
    return true;
}

const std::vector<std::string>& UrlOpener::opened() {
    return Opened();
}

void UrlOpener::ClearOpened() {
    Opened().clear();
}

}  // namespace engine
