/*
 * Holds one unowned pointer to the installed desktop services, null until someone sets it.
 */
#include "engine/platform/desktop_services.h"

namespace engine {

namespace {
const DesktopServices* gCurrent = nullptr;
}

const DesktopServices* DesktopServices::Current() {
    return gCurrent;
}

void DesktopServices::SetCurrent(const DesktopServices* services) {
    gCurrent = services;
}

}  // namespace engine
