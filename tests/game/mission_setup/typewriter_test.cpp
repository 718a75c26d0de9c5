// The briefing's typewriter: one character a step, colour runs typed a character at a time in
// their own tags, other tags skipped.
#include "setup_fixture.h"

#include "engine/ui/text.h"
#include "mission/mission_briefing_script.h"

using game::mission_briefing_script;
using Steps = std::vector<std::string>;

namespace mission_setup_test {
namespace {

TEST(TypeWriterSteps, TypesPlainTextColourRunsAndSkipsOtherTags) {
    struct Case {
        const char* what;
        std::string text;
        Steps steps;
    };
    const Case cases[] = {
        {"empty", "", {}},
        {"plain, one character a step", "消灭ab", {"消", "灭", "a", "b"}},
        {"colour run, each character in its own tag, one extra step after it",
         "消灭<color=#FF0000>屋顶</color>。",
         {"消", "灭", "<color=#FF0000>屋</color>", "<color=#FF0000>顶</color>", "", "。"}},
        {"colour run at the start",
         "<color=#00FF00>A</color>B",
         {"<color=#00FF00>A</color>", "", "B"}},
        {"a tag that is not a colour is skipped a character a step",
         "a<b>c",
         {"a", "", "b", ">", "c"}},
        {"a lone '<' at the end", "a<", {"a", ""}},
        {"an unclosed colour run is dropped", "a<color=#FF0000>bcd", {"a"}},
        {"a colour tag cut short is dropped", "a<color=#FF", {"a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(mission_briefing_script::TypeWriterSteps(c.text), c.steps);
    }
}

TEST(TypeWriterSteps, TypedRunShowsTheSameCharactersAsTheSource) {
    // What a colour-tagged briefing shows once typed equals the source text without its tags.
    engine::Text source, typed;
    source.text = "恐怖分子正在策划一次袭击，消灭 <color=#FF0000>穿蓝衬衫</color>的策划者";
    for (const std::string& step : mission_briefing_script::TypeWriterSteps(source.text))
        typed.text += step;
    EXPECT_EQ(typed.shownText(), source.shownText());
}

using TypeWriterTimingTest = SetupTest;

TEST_F(TypeWriterTimingTest, OneStepPerWaitTime) {
    engine::Prefs::SetInt("level_num", 1);
    engine::Prefs::SetInt("level_num1", 1);
    LoadGameplay(
        R"(, "waitTime": 0.1, "short_briefing_strings": ["", "a<color=#FF0000>bc</color>d", ""])");
    auto shown = [] {
        return SetupTest::Find("HUD/Briefing/Short")->GetComponent<engine::Text>()->text;
    };
    // Each change of the text and when it happened.
    std::vector<std::pair<double, std::string>> changes;
    while (Now() < 1.0) {
        engine->RunFrame();
        if (changes.empty() || changes.back().second != shown())
            changes.emplace_back(Now(), shown());
    }
    const std::vector<std::string> texts = {"a", "a<color=#FF0000>b</color>",
                                            "a<color=#FF0000>b</color><color=#FF0000>c</color>",
                                            "a<color=#FF0000>b</color><color=#FF0000>c</color>d"};
    ASSERT_EQ(changes.size(), texts.size());
    const int waits[] = {1, 1, 2};  // the run is followed by one extra wait
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(changes[i].second, texts[i]);
        if (i == 0) continue;
        // a wait ends in the first frame at or after its time, so each may run a frame over
        const double gap = changes[i].first - changes[i - 1].first;
        EXPECT_GE(gap, 0.1 * waits[i - 1] - 1e-6) << i;
        EXPECT_LE(gap, (0.1 + 1.0 / 60) * waits[i - 1] + 1e-6) << i;
    }
}

}  // namespace
}  // namespace mission_setup_test
