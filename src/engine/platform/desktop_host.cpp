/*
 * Answers host calls from a table of handlers keyed by method name; adding a name again replaces
 * its handler.
 */
#include "engine/platform/desktop_host.h"

#include "engine/platform/log.h"

namespace engine {

void DesktopHost::On(const std::string& method, Handler handler) {
    handlers_[method] = std::move(handler);
}

std::string DesktopHost::Call(const std::string& method, const HostArguments& arguments) {
    auto it = handlers_.find(method);
    if (it == handlers_.end()) {
        // The insert succeeds only for a new name, so repeated calls log once.
        if (reportedUnknown_.insert(method).second)
            log::Info("desktop host: \"" + method + "\" does nothing here");
        return "";
    }
    return it->second(arguments);
}

}  // namespace engine
