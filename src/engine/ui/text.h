#pragma once
// A UI text: size in canvas units, alignment in its rectangle, colour, rich-text colour tags,
// wrapping at the rectangle's width by Unicode's line-breaking rules (line_break.h).
#include "engine/runtime/named_enum.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rich_text.h"

#include <string>
#include <vector>

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct PlacedGlyph {
    Rect rect;
    Vector4 uv;
    Color color;
    char32_t codePoint = 0;
    size_t line = 0;  // 0 for the first line
};

class Text : public Graphic {
    ENGINE_COMPONENT(Text, Graphic)
public:
    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    bool wrap = true;
    float lineSpacing = 1;

    Text() { raycastTarget = false; }
    void SetText(std::string t) { text = std::move(t); }
    // The text as shown, tags removed when rich text is on.
    std::string shownText() const;
    void Draw(DrawList2D& list, const Rect& rect, float scale) const override;
    // The glyphs as drawn in `rect` at canvas scale `scale`; empty without the default font.
    std::vector<PlacedGlyph> Layout(const Rect& rect, float scale) const;

    static void Reflect(TypeBuilder<Text>& t);
};

class Font;
// Lays the runs out in `rect` at `pixelSize` (exposed for tests and measuring).
std::vector<PlacedGlyph> LayoutText(Font& font, const std::vector<TextRun>& runs, const Rect& rect, int pixelSize,
                                    TextAnchor alignment, bool wrap, float lineSpacing, const Color& baseColor);

}  // namespace engine

ENGINE_ENUM_FIELD_NAMES(engine::TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                        "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight")
