#pragma once
// Content kits keep files short: a kit expands one object entry of a scene or template file
// ({"kit": "name", ...}) into a whole object entry, which is then loaded like any other (it may
// use kits and templates itself). Kits are registered by the code that knows what they build.
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace engine {

using ContentKit = std::function<nlohmann::json(const nlohmann::json& entry)>;

void RegisterContentKit(const std::string& name, ContentKit kit);
const ContentKit* FindContentKit(const std::string& name);
std::vector<std::string> ContentKitNames();

struct ContentKitRegistration {
    ContentKitRegistration(const char* name, ContentKit kit) { RegisterContentKit(name, std::move(kit)); }
};

}  // namespace engine
