/*
 * Remembers the last text set and hands it to the desktop's clipboard when one is installed.
 */
#include "engine/platform/clipboard.h"

#include "engine/platform/desktop_services.h"
#include "engine/platform/log.h"

namespace engine {

namespace {
std::string& Last() {
    static std::string last;
    return last;
}
}  // namespace

bool Clipboard::SetText(const std::string& text) {
    // Kept before the desktop is asked, so lastText returns it even after a refusal.
    Last() = text;
    const DesktopServices* desktop = DesktopServices::Current();
    if (!desktop || !desktop->setClipboardText) return true;
    if (const char* why = desktop->setClipboardText(text)) {
        LogWarn("the desktop's clipboard refused the text: {}", why);
        return false;
    }
    return true;
}

const std::string& Clipboard::lastText() {
    return Last();
}

}  // namespace engine
