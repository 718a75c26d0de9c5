#include "engine/ui/text.h"

#include "engine/ui/font.h"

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

namespace {
bool BreaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x3000 && c <= 0x303F);
}

struct Char {
    char32_t cp;
    Color color;
};
}  // namespace

std::vector<PlacedGlyph> LayoutText(Font& font, const std::vector<TextRun>& runs, const Rect& rect, int pixelSize,
                                    TextAnchor alignment, bool wrap, float lineSpacing, const Color& baseColor) {
    std::vector<Char> chars;
    for (const TextRun& r : runs) {
        Color c = r.color.value_or(Color::White());
        c = r.color ? Color{c.r, c.g, c.b, c.a * baseColor.a} : baseColor;
        for (char32_t cp : DecodeUtf8(r.text)) chars.push_back({cp, c});
    }
    // Break into lines: [begin, end) ranges of chars.
    std::vector<std::pair<size_t, size_t>> lines;
    std::vector<float> widths;
    size_t lineStart = 0;
    float x = 0;
    size_t lastBreak = std::string::npos;  // index after which a line may break
    float widthAtBreak = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
        const char32_t cp = chars[i].cp;
        if (cp == U'\n') {
            lines.push_back({lineStart, i});
            widths.push_back(x);
            lineStart = i + 1;
            x = 0;
            lastBreak = std::string::npos;
            continue;
        }
        const float adv = font.GetGlyph(cp, pixelSize).advance;
        if (wrap && x + adv > rect.width && i > lineStart && cp != U' ') {
            size_t breakAt = BreaksAnywhere(cp) || lastBreak == std::string::npos ? i : lastBreak + 1;
            float w = breakAt == i ? x : widthAtBreak;
            lines.push_back({lineStart, breakAt});
            widths.push_back(w);
            lineStart = breakAt;
            while (lineStart < chars.size() && chars[lineStart].cp == U' ' && lineStart < i) ++lineStart;
            x = 0;
            for (size_t k = lineStart; k < i; ++k) x += font.GetGlyph(chars[k].cp, pixelSize).advance;
            lastBreak = std::string::npos;
        }
        if (cp == U' ') {
            lastBreak = i;
            widthAtBreak = x;
        } else if (BreaksAnywhere(cp)) {
            lastBreak = i;
            widthAtBreak = x + adv;
        }
        x += adv;
    }
    lines.push_back({lineStart, chars.size()});
    widths.push_back(x);

    const float lineHeight = font.LineHeight(pixelSize) * lineSpacing;
    const float ascender = font.Ascender(pixelSize);
    const float total = lineHeight * static_cast<float>(lines.size());
    const int row = static_cast<int>(alignment) / 3, col = static_cast<int>(alignment) % 3;
    float top = row == 0 ? rect.yMax() : row == 1 ? rect.y + (rect.height + total) / 2 : rect.y + total;
    std::vector<PlacedGlyph> out;
    for (size_t l = 0; l < lines.size(); ++l) {
        const float w = widths[l];
        float pen = col == 0 ? rect.x : col == 1 ? rect.x + (rect.width - w) / 2 : rect.xMax() - w;
        pen = std::round(pen);
        const float baseline = std::round(top - ascender - lineHeight * static_cast<float>(l));
        for (size_t i = lines[l].first; i < lines[l].second; ++i) {
            const Glyph& g = font.GetGlyph(chars[i].cp, pixelSize);
            if (g.width > 0 && g.height > 0) {
                const Rect r{pen + static_cast<float>(g.bearingX), baseline + static_cast<float>(g.bearingY - g.height),
                             static_cast<float>(g.width), static_cast<float>(g.height)};
                out.push_back({r, {g.u0, g.v0, g.u1, g.v1}, chars[i].color});
            }
            pen += g.advance;
        }
    }
    return out;
}

void Text::Draw(DrawList2D& list, const Rect& rect, float scale) const {
    if (text.empty()) return;
    Font* font = Font::Default();
    if (!font) return;
    const int pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * scale)));
    const std::vector<TextRun> runs = richText ? ParseRichText(text) : std::vector<TextRun>{{text, std::nullopt}};
    const Color base = color;
    for (const PlacedGlyph& g : LayoutText(*font, runs, rect, pixelSize, alignment, wrap, lineSpacing, base)) {
        Color c = g.color;
        c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a};
        list.AddQuad(g.rect, &font->atlas(), c, g.uv);
    }
}

}  // namespace engine
