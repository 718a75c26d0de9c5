#pragma once
// Conversions between JSON and reflected values, for the loaders, checks and state dumps.
#include "engine/runtime/content_json.h"
#include "engine/runtime/value.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace engine {

Value ValueFromJson(const nlohmann::json& j);
Value ValueFromJson(const ContentJson& j);
nlohmann::json JsonFromValue(const Value& v);

// Reads a content JSON text (with the limits of json_read.h) straight into a value; throws
// ContentError or FieldError naming `source`.
Value ValueFromJsonText(const std::string& text, const std::string& source);

}  // namespace engine
