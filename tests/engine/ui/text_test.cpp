// Text through FreeType: the Chinese glyphs exist, and layout honours alignment and wrapping
// (punctuation never starts a line, words and numbers stay whole, colours survive a break).
#include "engine/ui/font.h"
#include "engine/ui/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::Font;
using engine::Rect;
using engine::TextAnchor;

Font& DefaultFont() {
    Font* f = Font::Default();
    if (!f) ADD_FAILURE() << "the font " << Font::kDefaultPath << " is not installed (fonts-wqy-microhei)";
    return *f;
}

// Lays out tagged text at size 20 in white, which tags override. Width measures at the same size,
// so the two must change together or the wrapping tests lose their exact line widths.
std::vector<engine::PlacedGlyph> Lay(const std::string& text, Rect r, TextAnchor a, bool wrap = true) {
    return engine::LayoutText(DefaultFont(), engine::ParseRichText(text), r, 20, a, wrap, 1, engine::Color::White());
}

// The smallest rectangle around the glyph quads, not around their advances. The limits start
// inverted so that the first glyph replaces all four; an empty list therefore gives a negative
// size.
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
    // Four bytes per texel, with the coverage in the fourth, hence the `* 4 + 3` below.
    const auto& px = DefaultFont().atlas().pixels();
    const int w = DefaultFont().atlas().width();
    int covered = 0;
    // Texture coordinates run from 0 to 1 and are turned into texels with the width on both axes,
    // which relies on the atlas being square.
    for (int y = static_cast<int>(g.v0 * w); y < static_cast<int>(g.v1 * w); ++y)
        for (int x = static_cast<int>(g.u0 * w); x < static_cast<int>(g.u1 * w); ++x) covered += px[(y * w + x) * 4 + 3] > 128;
    EXPECT_GT(covered, 30);
}

// The y axis points up: the box spans y 100 to 200, so an upper line sits above 160 and a lower
// one starts below 115. Its centre is at (300, 150). The tolerances leave room for the gap between
// a glyph's ink and its advance.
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
    // Two tagged characters and six plain ones; the tags themselves must produce no glyphs.
    // Indices 0 and 1 are therefore red and index 2 is the first white one.
    ASSERT_EQ(glyphs.size(), 8u);
    const Rect b = Bounds(glyphs);
    EXPECT_LE(b.xMax(), 72);
    EXPECT_GT(b.height, 60);  // several lines
    EXPECT_EQ(glyphs[0].color, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(glyphs[2].color, engine::Color::White());

    // Without wrapping the line may run out of its rectangle: six characters pass 100 pixels
    // although the box is only 70 wide.
    const auto oneLine = Lay("你丢失了目标", narrow, TextAnchor::UpperLeft, false);
    EXPECT_GT(Bounds(oneLine).width, 100);
}

// The shown lines of `text` wrapped at `width` pixels (spaces have no glyph and drop out).
std::vector<std::u32string> Lines(const std::string& text, float width) {
    std::vector<std::u32string> lines;
    for (const auto& g : Lay(text, {0, 0, width, 1000}, TextAnchor::UpperLeft)) {
        // Line numbers start at 0, so the list grows to one more than the highest seen. A line
        // without glyphs would stay in the list as an empty string.
        if (lines.size() <= g.line) lines.resize(g.line + 1);
        lines[g.line] += g.codePoint;
    }
    return lines;
}

// Sums the advances at the size Lay uses. Spaces count here although they leave no glyph in the
// layout, so "aim at" measures wider than "aimat".
float Width(const std::string& text) {
    float w = 0;
    for (char32_t cp : engine::DecodeUtf8(text)) w += DefaultFont().GetGlyph(cp, 20).advance;
    return w;
}

TEST(Text, LinesBreakWhereChineseAndLatinRulesAllow) {
    if (!Font::Default()) GTEST_FAIL() << "no default font";
    struct Case {
        const char* what;
        std::string text;
        std::string widthOf;  // the line is this wide (plus half a pixel)
        std::vector<std::u32string> lines;
    };
    // In the first row the line holds four characters and the comma would be the fifth. It may not
    // start a line, so 标 moves down with it, leaving three characters above and four below. The
    // row with the pause mark does the same at two characters per line: 快走 fits, but 走 must join
    // the mark that follows it.
    const Case cases[] = {
        {"a comma that would start a line takes the character before it along", "目标目标，目标", "目标目标",
         {U"目标目", U"标，目标"}},
        {"so does a full stop at the end", "消灭他。", "消灭他", {U"消灭", U"他。"}},
        {"an opening bracket never ends a line", "在目标（旁边）", "在目标（", {U"在目标", U"（旁边）"}},
        {"a closing bracket takes the character before it along", "在（目标）旁边", "在（目标", {U"在（目", U"标）旁边"}},
        {"a pause mark, an exclamation and a question mark", "快走、快走！为什么？", "快走",
         {U"快", U"走、", U"快", U"走！", U"为什", U"么？"}},
        {"Latin words wrap at spaces", "aim at the head", "aim at", {U"aimat", U"the", U"head"}},
        {"a number stays whole on its own line", "金币2147483647枚", "2147483647", {U"金币", U"2147483647", U"枚"}},
        {"a line feed ends a line that would fit", "第一行\n第二行", "第一行第二行", {U"第一行", U"第二行"}},
        {"a decimal number is one word", "射程12.5", "射程12", {U"射程", U"12.5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The extra half pixel keeps a text of exactly the measured width from wrapping through
        // float rounding.
        EXPECT_EQ(Lines(c.text, Width(c.widthOf) + 0.5f), c.lines);
    }
}

// A word is normally moved down whole, but one that fits no line has to be split between letters.
// The expected first line "a" shows that the word starts on a fresh line instead of filling up the
// rest of the current one.
TEST(Text, AWordWiderThanTheLineIsCutAndEveryLineFits) {
    if (!Font::Default()) GTEST_FAIL() << "no default font";
    const std::string word = "supercalifragilistic";
    const float width = Width("supercal") + 0.5f;
    const auto lines = Lines("a " + word + " b", width);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines.front(), U"a");  // the short word before it is not dragged into the cut
    std::u32string joined;
    for (const auto& l : lines) joined += l;
    // Joining the lines proves that the cuts neither lose nor repeat a letter. Copying the word
    // char by char into a u32string works because it is plain ASCII.
    EXPECT_EQ(joined, U"a" + std::u32string(word.begin(), word.end()) + U"b");
    EXPECT_LE(Bounds(Lay("a " + word + " b", {0, 0, width, 1000}, TextAnchor::UpperLeft)).xMax(), width + 1);
}

TEST(Text, AColourRunKeepsItsColourAcrossABreakAndPerCharacterTagsBreakAlike) {
    if (!Font::Default()) GTEST_FAIL() << "no default font";
    const std::string run = "穿灰色夹克的罗伯特";
    const std::string whole = "<color=#FF0000>" + run + "</color>，是双面间谍";
    std::string typed;  // as the typewriter writes it: every character in its own tag
    // Each of these characters takes three bytes in UTF-8, so steps of three cut between
    // characters. A run with letters of another length would be split inside a character.
    for (size_t i = 0; i < run.size(); i += 3) typed += "<color=#FF0000>" + run.substr(i, 3) + "</color>";
    typed += "，是双面间谍";
    // The nine characters of the run fit exactly, which leaves the comma as the first character
    // that does not.
    const float width = Width(run) + 0.5f;  // "，" would start the second line
    const auto glyphs = Lay(whole, {0, 0, width, 1000}, TextAnchor::UpperLeft);
    // Nine red characters, indices 0 to 8, then the comma and five more in white.
    ASSERT_EQ(glyphs.size(), 15u);
    EXPECT_EQ(glyphs[7].line, 0u);
    EXPECT_EQ(glyphs[8].line, 1u);  // "特" goes down with the comma and stays red
    for (size_t i = 0; i < 9; ++i) EXPECT_EQ(glyphs[i].color, (engine::Color{1, 0, 0, 1})) << i;
    for (size_t i = 9; i < glyphs.size(); ++i) EXPECT_EQ(glyphs[i].color, engine::Color::White()) << i;
    // Only the line contents are compared here: the tag boundaries between characters must neither
    // add nor prevent a break.
    EXPECT_EQ(Lines(typed, width), Lines(whole, width));
}

}  // namespace
