/*
 * Holds the one event queue, created on the first call.
 */
#include "engine/window/platform_events.h"

namespace engine {

std::vector<PlatformEvent>& PlatformEventQueue() {
    static std::vector<PlatformEvent> queue;
    return queue;
}

}  // namespace engine
