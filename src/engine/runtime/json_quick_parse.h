#pragma once
// A quick reader for well-formed content JSON. It gives exactly the document the library's own
// reader would (numbers of the same kinds and values, the last of repeated keys, the same
// strings), and nothing at all for anything else: a syntax error, a number beyond float range,
// nesting deeper than `maxDepth`, a byte-order mark. The caller then reads the text the slow
// way, which says what is wrong.
#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

namespace engine {

std::optional<nlohmann::json> QuickParseJson(std::string_view text, int maxDepth);

}  // namespace engine
