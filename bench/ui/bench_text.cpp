// The cost of laying a text out, which every shown text pays every frame: a briefing paragraph
// with a colour run, wrapped at the width of the briefing panel in a small and a large window.
#include "engine/ui/font.h"
#include "engine/ui/line_break.h"
#include "engine/ui/text.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

const std::string kBriefing =
    "<color=#FF0000>穿灰色夹克的罗伯特</"
    "color>，是双面间谍，消灭他。罗伯特站在路灯下。他穿着灰色夹克和白衬衫。"
    "拉动滑块放大瞄准镜，对准他开枪。公交车站旁穿红大衣的女士和街上的路人都是无辜的。";

void BM_LayoutBriefing(benchmark::State& state) {
    engine::Font* font = engine::Font::Default();
    if (!font) {
        state.SkipWithError("the default font is not installed");
        return;
    }
    const float width = static_cast<float>(state.range(0));
    const auto runs = engine::ParseRichText(kBriefing);
    for (auto _ : state) {
        auto glyphs =
            engine::LayoutText(*font, runs, {0, 0, width, 600}, 22, engine::TextAnchor::UpperLeft,
                               true, 1, engine::Color::White());
        benchmark::DoNotOptimize(glyphs.data());
    }
}
BENCHMARK(BM_LayoutBriefing)->Arg(280)->Arg(700);

void BM_LineBreaksOnly(benchmark::State& state) {
    const std::u32string text = engine::DecodeUtf8(engine::StripRichText(kBriefing));
    for (auto _ : state) {
        auto marks = engine::LineBreaks(text);
        benchmark::DoNotOptimize(marks.data());
    }
}
BENCHMARK(BM_LineBreaksOnly);

}  // namespace

BENCHMARK_MAIN();
