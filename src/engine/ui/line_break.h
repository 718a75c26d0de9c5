#pragma once
// Where lines of text may end, by Unicode's line-breaking rules (libunibreak, Chinese
// tailoring): no line starts with closing punctuation such as "，。、！？；：）" or ends with an
// opening bracket, and Latin words and numbers stay whole. Lines are then filled greedily.
#include <cstddef>
#include <string_view>
#include <vector>

namespace engine {

enum class BreakAfter : unsigned char { Must, Allowed, Never };

// One mark per code point of `text`: whether a line may (or must) end after it.
std::vector<BreakAfter> LineBreaks(std::u32string_view text);

struct LineSpan {
    size_t begin = 0, end = 0;  // code points [begin, end) shown on the line
    float width = 0;            // advance of the shown code points
};

// Splits `text` (with `advances[i]` the width of code point i) into lines no wider than
// `width`, each ended at the last allowed break that fits; a run with no break that fits is cut
// where it overflows. Spaces at a line's end take no width; line feeds end lines and are not
// shown. With `wrap` false only line feeds end lines.
std::vector<LineSpan> FillLines(std::u32string_view text, const std::vector<float>& advances,
                                float width, bool wrap);

}  // namespace engine
