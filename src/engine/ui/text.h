#pragma once
// A UI text: size in canvas units, alignment in its rectangle, colour, rich-text colour tags,
// wrapping at the rectangle's width (Chinese text breaks between any two characters, other
// text at spaces).
#include "engine/runtime/named_enum.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rich_text.h"

#include <string>

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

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

    static void Reflect(TypeBuilder<Text>& t);
};

struct PlacedGlyph {
    Rect rect;
    Vector4 uv;
    Color color;
};

class Font;
// Lays the runs out in `rect` at `pixelSize` (exposed for tests and measuring).
std::vector<PlacedGlyph> LayoutText(Font& font, const std::vector<TextRun>& runs, const Rect& rect, int pixelSize,
                                    TextAnchor alignment, bool wrap, float lineSpacing, const Color& baseColor);

}  // namespace engine

ENGINE_ENUM_FIELD_NAMES(engine::TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                        "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight")
