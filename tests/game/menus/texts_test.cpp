// The pure rules of the menus: the typewriter's pieces, the loader's percentage text, the level
// list's scroll position, the unlock rule and the promo-code mail.
#include "menus/main_menu.h"
#include "menus/my_level_selection.h"
#include "menus/typewriter.h"
#include "mission/loading_progress.h"

#include <gtest/gtest.h>

#include <numeric>

using game::MyLevelSelection;

namespace {

// Gluing the pieces together lets a test look for text without fixing the step at which it
// appears.
std::string Joined(const std::vector<std::string>& pieces) {
    return std::accumulate(pieces.begin(), pieces.end(), std::string());
}

TEST(Typewriter, AColourSectionComesOutOneColouredCharacterPerStep) {
    const auto pieces = game::TypewriterPieces("消灭<color=#FF0000>红帽</color>!");
    // Every coloured character carries its own opening and closing tag, so text built up piece by
    // piece has balanced markup after each step. Two plain characters, two coloured ones and the
    // mark make five pieces.
    const std::vector<std::string> expected = {"消", "灭", "<color=#FF0000>红</color>", "<color=#FF0000>帽</color>", "!"};
    EXPECT_EQ(pieces, expected);
}

TEST(Typewriter, TagsNeverShowAsText) {
    for (const std::string& statement : {std::string("<color=#FF0000>穿灰色夹克的罗伯特</color>,是双面间谍，消灭他"),
                                         std::string("一些罪犯， <color=#FF0000>打爆轮胎</color> 并且消灭 <color=#FF0000>下车的人</color>")}) {
        const auto pieces = game::TypewriterPieces(statement);
        for (const auto& piece : pieces) {
            if (piece.rfind("<color=", 0) == 0) {
                // The closing tag is 8 bytes long, so this compares exactly the end of the piece.
                EXPECT_EQ(piece.substr(piece.size() - 8), "</color>") << piece;
            } else {
                EXPECT_EQ(piece.find('<'), std::string::npos) << piece;
            }
        }
    }
    // Each coloured character keeps the colour of its section.
    EXPECT_NE(Joined(game::TypewriterPieces("<color=#00FF00>罗伯特</color>")).find("<color=#00FF00>伯</color>"),
              std::string::npos);
}

TEST(Typewriter, AStrayAngleIsDroppedAndAnUnclosedSectionTypedAsItStands) {
    // The dropped angle still takes a step: it yields an empty piece between "a" and "b", not a
    // shorter list.
    EXPECT_EQ(game::TypewriterPieces("a<b"), (std::vector<std::string>{"a", "", "b"}));
    // Compared after joining, so the test leaves open how the unclosed section is split.
    EXPECT_EQ(Joined(game::TypewriterPieces("<color=#FF0000>open")), "<color=#FF0000>open");
}

TEST(Loader, PercentageTextHasASpaceWhileLoadingAndNoneWhileCatchingUp) {
    struct Case {
        float fill;
        bool loading;
        const char* text;
    };
    // The fraction is not cut off: 42.5 shows as 43 and 99.5 as 100. The same 0.9 fill appears
    // with and without the space, depending on the flag alone.
    for (const Case& c : {Case{0, true, "0 %"}, Case{0.425f, true, "43 %"}, Case{0.9f, true, "90 %"},
                          Case{0.9f, false, "90%"}, Case{0.995f, false, "100%"}, Case{1, false, "100%"}})
        EXPECT_EQ(game::LoadingPercentText(c.fill, c.loading), c.text) << c.fill;
}

TEST(Loader, TheFillMovesTowardItsTargetWithoutOvershooting) {
    EXPECT_FLOAT_EQ(game::StepFill(0, 0.9f, 1.0f / 60), 1.0f / 60);
    // A full step would reach about 0.907, so the result stops at the target. The next case moves
    // downwards by the same rule, from 0.5 to 0.4.
    EXPECT_FLOAT_EQ(game::StepFill(0.89f, 0.9f, 1.0f / 60), 0.9f);
    EXPECT_FLOAT_EQ(game::StepFill(0.5f, 0.2f, 0.1f), 0.4f);
}

TEST(LevelSelection, ScrollPositionFollowsProgress) {
    // The pairs mark the first and last progress of each band. 6 and 10 both give 0.13 and 11
    // already gives 0.33, so a limit shifted by one fails here.
    const std::vector<std::pair<int, float>> table = {{0, 0},     {5, 0},     {6, 0.13f},  {10, 0.13f}, {11, 0.33f},
                                                      {16, 0.33f}, {17, 0.5f}, {23, 0.5f},  {24, 0.68f}, {30, 0.68f},
                                                      {31, 0.87f}, {35, 0.87f}, {36, 1},     {37, 1}};
    for (const auto& [levelComplete, value] : table)
        EXPECT_FLOAT_EQ(MyLevelSelection::ScrollValueFor(levelComplete), value) << levelComplete;
}

TEST(LevelSelection, UnlockRuleAndTheMissionPlayMayStart) {
    using S = MyLevelSelection::MissionState;
    // The mission index comes first, the progress second. An index equal to the progress is the
    // one to play, a smaller one is cleared and a larger one locked.
    EXPECT_EQ(MyLevelSelection::StateOf(0, 0), S::ToPlay);
    EXPECT_EQ(MyLevelSelection::StateOf(1, 0), S::Locked);
    EXPECT_EQ(MyLevelSelection::StateOf(4, 5), S::Cleared);
    EXPECT_EQ(MyLevelSelection::StateOf(5, 5), S::ToPlay);
    // The browse-time 1-based number or a locked mission never reaches a mission start.
    EXPECT_EQ(MyLevelSelection::MissionToStart(2, 5), 2);
    // Out-of-range requests are clamped: 9 falls back to the progress 5, and -1 rises to 0. With
    // progress 37 the result is still 36, so progress alone is not the upper limit.
    EXPECT_EQ(MyLevelSelection::MissionToStart(9, 5), 5);
    EXPECT_EQ(MyLevelSelection::MissionToStart(-1, 5), 0);
    EXPECT_EQ(MyLevelSelection::MissionToStart(37, 37), 36);
}

TEST(MainMenu, PromoCodeMailEscapesSpacesAsPercentTwentyAndKeepsLineBreaks) {
    EXPECT_EQ(game::MainMenu::MyEscapeURL("Kestrune: Promo Code"), "Kestrune%3A%20Promo%20Code");
    const std::string mail = game::MainMenu::PromoCodeMail("support@kestrune.example");
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // check.
    EXPECT_EQ(mail.rfind("mailto:support@kestrune.example?subject=Kestrune%3A%20Promo%20Code&body=Please%20give", 0), 0u);
    EXPECT_NE(mail.find("code%0A%0A%0A%0A________%0A%0A%0A%0A________"), std::string::npos);
    // In a mailto link a plus sign stays a plus sign, so form-style encoding of spaces would show
    // up in the mail.
    EXPECT_EQ(mail.find('+'), std::string::npos);
}

}  // namespace
