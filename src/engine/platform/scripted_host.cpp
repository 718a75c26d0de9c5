#include "engine/platform/scripted_host.h"

namespace engine {

std::string ScriptedHost::Call(const std::string& method, const HostArguments& arguments) {
    calls_.push_back({method, arguments});
    return "";
}

}  // namespace engine
