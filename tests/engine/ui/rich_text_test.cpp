// Colour tags as the typewriters write them: each letter wrapped on its own, and texts cut at
// any character while being typed.
#include "engine/ui/rich_text.h"

#include <gtest/gtest.h>

namespace {

using engine::Color;
using engine::ParseRichText;
using engine::TextRun;

// The expected colours compare exactly against parsed hex values, where each channel byte is
// divided by 255: FF gives 1 and 00 gives 0.
const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};

// One row of the table: the markup in `text` must parse to exactly `runs`, in order. A run whose
// colour is nullopt lies outside any accepted tag pair, so the drawing code picks its colour.
struct ParseCase {
    const char* name;
    const char* text;
    std::vector<TextRun> runs;
};

// Neighbouring runs of one colour must come out as a single run, so text typed letter by letter
// equals text tagged as a block. A tag counts only once its closing tag is complete; until then
// the markup stays in the text as ordinary characters. An alpha byte of 80 hex is 128, hence
// 128/255.
TEST(RichText, ColourTagsParse) {
    const ParseCase cases[] = {
        {"plain", "任务 1", {{"任务 1", std::nullopt}}},
        {"one block", "a<color=#FF0000>bc</color>d", {{"a", std::nullopt}, {"bc", kRed}, {"d", std::nullopt}}},
        {"letters wrapped one by one merge",
         "<color=#ff0000>A</color><color=#ff0000>B</color>C",
         {{"AB", kRed}, {"C", std::nullopt}}},
        {"alpha channel", "<color=#00FF0080>x</color>", {{"x", Color{0, 1, 0, 128.0f / 255.0f}}}},
        {"nested: the inner colour wins inside", "<color=#FF0000>a<color=#00FF00>b</color>c</color>",
         {{"a", kRed}, {"b", kGreen}, {"c", kRed}}},
        {"colour name", "<color=red>x</color>", {{"x", kRed}}},
        // Texts cut while being typed, and broken markup: shown as they are.
        {"cut inside the opening tag", "ab<color=#FF00", {{"ab<color=#FF00", std::nullopt}}},
        {"opening tag without its closing tag", "<color=#FF0000>AB", {{"<color=#FF0000>AB", std::nullopt}}},
        {"cut inside the closing tag", "<color=#FF0000>A</col", {{"<color=#FF0000>A</col", std::nullopt}}},
        {"closed letters before a cut one",
         "<color=#FF0000>A</color><color=#FF0000>B</co",
         {{"A", kRed}, {"<color=#FF0000>B</co", std::nullopt}}},
        {"stray closing tag", "a</color>b", {{"a</color>b", std::nullopt}}},
        {"bad colour value", "<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>", std::nullopt}}},
        {"short colour value", "<color=#F00>x</color>", {{"<color=#F00>x</color>", std::nullopt}}},
        {"other angle brackets", "1 < 2 > 0 <b>", {{"1 < 2 > 0 <b>", std::nullopt}}},
        {"empty", "", {}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ParseRichText(c.text), c.runs);
    }
}

// Stripping follows the same acceptance rule as parsing: complete pairs vanish, while an unclosed
// tag is kept letter for letter.
TEST(RichText, StripKeepsWhatThePlayerReads) {
    EXPECT_EQ(engine::StripRichText("<color=#FF0000>任</color><color=#FF0000>务</color> 1"), "任务 1");
    EXPECT_EQ(engine::StripRichText("<color=#FF0000>A"), "<color=#FF0000>A");
}

}  // namespace
