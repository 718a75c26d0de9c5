/*
 * Keeps one process-wide table of kit functions by name; registering a name again replaces its
 * kit, and a lookup of an unknown name gives null.
 */
#include "engine/runtime/content_kit.h"

#include <map>

namespace engine {

namespace {
std::map<std::string, ContentKit>& Kits() {
    // Built on the first call, so static constructors elsewhere can register kits.
    static std::map<std::string, ContentKit> kits;
    return kits;
}
}  // namespace

void RegisterContentKit(const std::string& name, ContentKit kit) { Kits()[name] = std::move(kit); }

const ContentKit* FindContentKit(const std::string& name) {
    auto it = Kits().find(name);
    return it == Kits().end() ? nullptr : &it->second;
}

std::vector<std::string> ContentKitNames() {
    std::vector<std::string> out;
    for (const auto& [name, kit] : Kits()) out.push_back(name);
    return out;
}

}  // namespace engine
