/*
 * Turns a string into coloured glyph quads placed in a rectangle. Layout picks the font and pixel
 * size and splits the text into coloured runs; LayoutText joins the runs, breaks them into lines
 * and places each glyph; Draw adds the quads with the font's atlas. Screen y grows upward here, so
 * later lines have smaller baselines.
 */
#include "engine/ui/text.h"

#include "engine/ui/font.h"
#include "engine/ui/line_break.h"

#include <cmath>

namespace engine {

ENGINE_REGISTER_COMPONENT(Text)

void Text::Reflect(TypeBuilder<Text>& t) {
    t.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("richText", &Text::richText)
        .Field("wrap", &Text::wrap)
        .Field("lineSpacing", &Text::lineSpacing)
        .Method("SetText", &Text::SetText);
}

std::string Text::shownText() const { return richText ? StripRichText(text) : text; }

std::vector<PlacedGlyph> LayoutText(Font& font, const std::vector<TextRun>& runs, const Rect& rect, int pixelSize,
                                    TextAnchor alignment, bool wrap, float lineSpacing, const Color& baseColor) {
    // Characters, colours and advances are parallel arrays with one entry per code point. Joining
    // the runs first lets a line break fall without regard to colour boundaries, while colors[i]
    // still finds the right colour.
    std::u32string chars;
    std::vector<Color> colors;
    for (const TextRun& r : runs) {
        // A run's own colour replaces the base colour, but its alpha is multiplied by the base
        // alpha, so fading the text fades tagged parts too: 0.5 in the tag and 0.5 in the base
        // give 0.25.
        const Color c = r.color
                            ? Color{r.color->r, r.color->g, r.color->b, r.color->a * baseColor.a}
                            : baseColor;
        const std::u32string cps = DecodeUtf8(r.text);
        chars += cps;
        colors.insert(colors.end(), cps.size(), c);
    }
    std::vector<float> advances;
    advances.reserve(chars.size());
    for (char32_t cp : chars) advances.push_back(font.GetGlyph(cp, pixelSize).advance);
    const std::vector<LineSpan> lines = FillLines(chars, advances, rect.width, wrap);

    const float lineHeight = font.LineHeight(pixelSize) * lineSpacing;
    const float ascender = font.Ascender(pixelSize);
    const float total = lineHeight * static_cast<float>(lines.size());
    // Relies on TextAnchor listing three columns per row from the top: MiddleRight is 5, so row 1
    // and column 2. Reordering the enum would break this.
    const int row = static_cast<int>(alignment) / 3, col = static_cast<int>(alignment) % 3;
    // The top edge of the text block. In the middle row, height 100 and a total of 40 give y + 70,
    // leaving 30 free above and below.
    float top = row == 0 ? rect.yMax() : row == 1 ? rect.y + (rect.height + total) / 2 : rect.y + total;
    std::vector<PlacedGlyph> out;
    for (size_t l = 0; l < lines.size(); ++l) {
        const float w = lines[l].width;
        float pen = col == 0 ? rect.x : col == 1 ? rect.x + (rect.width - w) / 2 : rect.xMax() - w;
        // Each line starts on a whole pixel, and so does its baseline.
        pen = std::round(pen);
        const float baseline = std::round(top - ascender - lineHeight * static_cast<float>(l));
        for (size_t i = lines[l].begin; i < lines[l].end; ++i) {
            const Glyph& g = font.GetGlyph(chars[i], pixelSize);
            // Glyphs without a bitmap, such as spaces, give no quad but still advance the pen.
            if (g.width > 0 && g.height > 0) {
                const Rect r{pen + static_cast<float>(g.bearingX), baseline + static_cast<float>(g.bearingY - g.height),
                             static_cast<float>(g.width), static_cast<float>(g.height)};
                out.push_back({r, {g.u0, g.v0, g.u1, g.v1}, colors[i], chars[i], l});
            }
            pen += g.advance;
        }
    }
    return out;
}

std::vector<PlacedGlyph> Text::Layout(const Rect& rect, float scale) const {
    Font* font = Font::Default();
    if (text.empty() || !font) return {};
    // The rounded size is kept at 1 pixel or more, even at a tiny canvas scale.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * scale)));
    const std::vector<TextRun> runs = richText ? ParseRichText(text) : std::vector<TextRun>{{text, std::nullopt}};
    return LayoutText(*font, runs, rect, pixelSize, alignment, wrap, lineSpacing, color);
}

void Text::Draw(DrawList2D& list, const Rect& rect, float scale) const {
    Font* font = Font::Default();
    // Layout returns nothing without a default font, so the loop body never uses a null font.
    for (const PlacedGlyph& g : Layout(rect, scale)) {
        const Color c{g.color.r * tint.r, g.color.g * tint.g, g.color.b * tint.b, g.color.a};
        list.AddQuad(g.rect, &font->atlas(), c, g.uv);
    }
}

}  // namespace engine
