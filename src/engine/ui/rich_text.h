#pragma once
// Colour tags in texts: <color=#RRGGBB>, <color=#RRGGBBAA> or a colour name, closed by
// </color>; tags nest. A tag without its partner is shown as text, as is anything else in
// angle brackets.
#include "engine/runtime/math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextRun {
    std::string text;
    std::optional<Color> color;  // none: the text's own colour
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

std::vector<TextRun> ParseRichText(std::string_view text);
// "#RRGGBB", "#RRGGBBAA" or a few names (red, green, blue, white, black, yellow, cyan, ...).
std::optional<Color> ParseColorTagValue(std::string_view value);
// The text with matched tags removed.
std::string StripRichText(std::string_view text);

}  // namespace engine
