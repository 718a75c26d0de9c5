/*
 * Records each call before looking up its answer; a method without one returns an empty string.
 */
#include "engine/platform/scripted_host.h"

namespace engine {

std::string ScriptedHost::Call(const std::string& method, const HostArguments& arguments) {
    calls_.push_back({method, arguments});
    auto it = answers_.find(method);
    return it == answers_.end() ? "" : it->second;
}

}  // namespace engine
