#pragma once
// Conversions between JSON and reflected values, for the loaders, checks and state dumps.
#include "engine/runtime/value.h"

#include <nlohmann/json_fwd.hpp>

namespace engine {

Value ValueFromJson(const nlohmann::json& j);
nlohmann::json JsonFromValue(const Value& v);

}  // namespace engine
