/*
 * Turns a string and its per-character widths into display lines. FillLines gets a break mark for
 * every code point from LineBreaks, then walks the text once, cutting at the last permitted break
 * when the next character would overflow and at each forced break before the end. Span closes off
 * every line, dropping its newlines and measuring it without trailing spaces. No state is kept
 * between calls apart from the one-time set-up of the break library.
 */
#include "engine/ui/line_break.h"

#include <linebreak.h>

#include <mutex>

namespace engine {

namespace {

bool IsNewline(char32_t c) {
    return c == U'\n' || c == U'\r' || c == U'\v' || c == U'\f' || c == 0x85 || c == 0x2028 ||
           c == 0x2029;
}

bool IsSpace(char32_t c) {
    return c == U' ' || c == 0x3000;
}

// `advances` here give line feeds no width.
LineSpan Span(std::u32string_view text, const std::vector<float>& advances, size_t begin,
              size_t end) {
    while (end > begin && IsNewline(text[end - 1])) --end;
    // Trailing spaces stay in [begin, end) but not in the width, so a line that ends in spaces
    // still aligns by its visible part.
    size_t inked = end;
    while (inked > begin && IsSpace(text[inked - 1])) --inked;
    LineSpan s{begin, end, 0};
    for (size_t i = begin; i < inked; ++i) s.width += advances[i];
    return s;
}

}  // namespace

std::vector<BreakAfter> LineBreaks(std::u32string_view text) {
    static std::once_flag initialised;
    // call_once lets the first calls come from several threads at once; the library must be set up
    // before it marks any text.
    std::call_once(initialised, init_linebreak);
    std::vector<char> marks(text.size());
    // The cast below reads char32_t data as the library's own type, which needs equal sizes.
    static_assert(sizeof(utf32_t) == sizeof(char32_t));
    if (!text.empty())
        set_linebreaks_utf32(reinterpret_cast<const utf32_t*>(text.data()), text.size(), "zh",
                             marks.data());
    std::vector<BreakAfter> out(text.size(), BreakAfter::Never);
    for (size_t i = 0; i < marks.size(); ++i)
        out[i] = marks[i] == LINEBREAK_MUSTBREAK    ? BreakAfter::Must
                 : marks[i] == LINEBREAK_ALLOWBREAK ? BreakAfter::Allowed
                                                    : BreakAfter::Never;
    return out;
}

std::vector<LineSpan> FillLines(std::u32string_view text, const std::vector<float>& advances,
                                float width, bool wrap) {
    const std::vector<BreakAfter> marks = LineBreaks(text);
    // A copy, because newlines lose their width here and the caller's vector must stay as it was.
    // It needs an entry for each code point of the text.
    std::vector<float> adv(advances);
    for (size_t i = 0; i < text.size(); ++i)
        if (IsNewline(text[i])) adv[i] = 0;
    constexpr size_t kNone = static_cast<size_t>(-1);
    std::vector<LineSpan> lines;
    size_t start = 0;
    float x = 0;              // advance of [start, i)
    size_t breakEnd = kNone;  // end of the line if it ends at the last allowed break so far
    // With advances of 10 and a width of 35, "ab cd" reaches x = 30 after the space, where a break
    // is allowed. The "c" would make 40, so [0, 3) becomes a line of width 20 and "cd" starts the
    // next. The loop repeats because the carried-over part may still be too wide; with no break
    // left it then cuts at i. The i > start test gives a character wider than the line a line of
    // its own instead of looping forever.
    for (size_t i = 0; i < text.size(); ++i) {
        // Spaces may hang past the edge; anything else that overflows moves to a new line.
        while (wrap && i > start && !IsSpace(text[i]) && x + adv[i] > width) {
            const size_t end = breakEnd != kNone ? breakEnd : i;
            lines.push_back(Span(text, adv, start, end));
            start = end;
            breakEnd = kNone;
            x = 0;
            // Characters between the break and i move to the new line, so their advance is counted
            // again.
            for (size_t k = start; k < i; ++k) x += adv[k];
        }
        x += adv[i];
        // A forced break after the last character is left to the final push below, so "a\n" gives
        // one line and not an extra empty one.
        if (marks[i] == BreakAfter::Must && i + 1 < text.size()) {
            lines.push_back(Span(text, adv, start, i + 1));
            start = i + 1;
            x = 0;
            breakEnd = kNone;
        } else if (marks[i] == BreakAfter::Allowed) {
            breakEnd = i + 1;
        }
    }
    // Runs for empty text too, which therefore gives one empty line.
    lines.push_back(Span(text, adv, start, text.size()));
    return lines;
}

}  // namespace engine
