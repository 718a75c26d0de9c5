/*
 * Keeps the unowned pointer to the run's host, forwards replies and renders argument lists.
 */
#include "engine/platform/host.h"

namespace engine {

namespace {
Host* current = nullptr;
}

void Host::Reply(const std::string& callback, const std::string& record) const {
    if (sink_) sink_(callback, record);
}

void Host::SetCurrent(Host* host) {
    current = host;
}

Host* Host::Current() {
    return current;
}

std::string DescribeArguments(const HostArguments& arguments) {
    std::string out;
    for (const HostArgument& a : arguments) {
        // Even an empty text adds two quotes, so out is empty only before the first argument.
        if (!out.empty()) out += ", ";
        if (const int* i = std::get_if<int>(&a))
            out += std::to_string(*i);
        else
            out += "\"" + std::get<std::string>(a) + "\"";
    }
    return out;
}

}  // namespace engine
