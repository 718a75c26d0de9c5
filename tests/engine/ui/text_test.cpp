// Text through FreeType: the Chinese glyphs exist, and layout honours alignment and wrapping.
#include "engine/ui/font.h"
#include "engine/ui/text.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::Font;
using engine::Rect;
using engine::TextAnchor;

Font& DefaultFont() {
    Font* f = Font::Default();
    if (!f) ADD_FAILURE() << "the font " << Font::kDefaultPath << " is not installed (fonts-wqy-microhei)";
    return *f;
}

std::vector<engine::PlacedGlyph> Lay(const std::string& text, Rect r, TextAnchor a, bool wrap = true) {
    return engine::LayoutText(DefaultFont(), engine::ParseRichText(text), r, 20, a, wrap, 1, engine::Color::White());
}

Rect Bounds(const std::vector<engine::PlacedGlyph>& glyphs) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const auto& g : glyphs) {
        x0 = std::min(x0, g.rect.x), y0 = std::min(y0, g.rect.y);
        x1 = std::max(x1, g.rect.xMax()), y1 = std::max(y1, g.rect.yMax());
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

TEST(Text, ChineseGlyphsRenderFromTheDefaultFont) {
    if (!Font::Default()) GTEST_FAIL() << "no default font";
    for (char32_t cp : engine::DecodeUtf8("任务目标你丢失了")) {
        const engine::Glyph& g = DefaultFont().GetGlyph(cp, 24);
        EXPECT_GT(g.width, 10) << static_cast<unsigned>(cp);
        EXPECT_GT(g.height, 10) << static_cast<unsigned>(cp);
        EXPECT_GT(g.advance, 15) << static_cast<unsigned>(cp);
    }
    // The atlas holds coverage for the glyph's texels.
    const engine::Glyph& g = DefaultFont().GetGlyph(U'任', 24);
    const auto& px = DefaultFont().atlas().pixels();
    const int w = DefaultFont().atlas().width();
    int covered = 0;
    for (int y = static_cast<int>(g.v0 * w); y < static_cast<int>(g.v1 * w); ++y)
        for (int x = static_cast<int>(g.u0 * w); x < static_cast<int>(g.u1 * w); ++x) covered += px[(y * w + x) * 4 + 3] > 128;
    EXPECT_GT(covered, 30);
}

TEST(Text, AlignmentPlacesTheLineInItsRectangle) {
    if (!Font::Default()) GTEST_FAIL() << "no default font";
    const Rect box{100, 100, 400, 100};
    const Rect left = Bounds(Lay("任务 1", box, TextAnchor::UpperLeft));
    const Rect centre = Bounds(Lay("任务 1", box, TextAnchor::MiddleCenter));
    const Rect right = Bounds(Lay("任务 1", box, TextAnchor::LowerRight));
    EXPECT_NEAR(left.x, 100, 3);
    EXPECT_GT(left.y, 160);
    EXPECT_NEAR(centre.center().x, 300, 3);
    EXPECT_NEAR(centre.center().y, 150, 6);
    EXPECT_NEAR(right.xMax(), 500, 6);  // the last glyph's ink ends before its advance
    EXPECT_LT(right.y, 115);
}

TEST(Text, ChineseWrapsBetweenAnyTwoCharactersAndColoursFollowTheTags) {
    if (!Font::Default()) GTEST_FAIL() << "no default font";
    const Rect narrow{0, 0, 70, 400};
    const auto glyphs = Lay("<color=#FF0000>目标</color>你丢失了目标", narrow, TextAnchor::UpperLeft);
    ASSERT_EQ(glyphs.size(), 8u);
    const Rect b = Bounds(glyphs);
    EXPECT_LE(b.xMax(), 72);
    EXPECT_GT(b.height, 60);  // several lines
    EXPECT_EQ(glyphs[0].color, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(glyphs[2].color, engine::Color::White());

    const auto oneLine = Lay("你丢失了目标", narrow, TextAnchor::UpperLeft, false);
    EXPECT_GT(Bounds(oneLine).width, 100);
}

}  // namespace
