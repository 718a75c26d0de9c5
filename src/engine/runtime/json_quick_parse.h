#pragma once
// A quick reader for well-formed content JSON. It gives exactly the document the library's own
// reader would (numbers of the same kinds and values, the last of repeated keys, the same
// strings), and nothing at all for anything else: a syntax error, a number beyond float range,
// nesting deeper than `maxDepth`, a byte-order mark. The caller then reads the text the slow
// way, which says what is wrong.
#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string_view>

namespace engine {

std::optional<nlohmann::json> QuickParseJson(std::string_view text, int maxDepth);

// As QuickParseJson, but the items of the list the top-level object holds under `key` are handed
// to `item` one by one as they are read, and left out of the document returned. When the key is
// repeated, or its value is not a list, the text is turned down (nullopt) like a malformed one,
// and the items handed on so far do not count.
using JsonItemSink = std::function<void(nlohmann::json&&)>;
std::optional<nlohmann::json> QuickParseJsonStreaming(std::string_view text, int maxDepth, std::string_view key,
                                                      const JsonItemSink& item);

}  // namespace engine
