// The 3D view's share of the window: read from text, and chosen by the automatic mode from the
// time frames take.
#include "engine/render/render_scale.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using engine::AutoScaler;
using engine::RenderScale;

TEST(RenderScale, ReadsAutoOrAShareAndRejectsTheRest) {
    struct Case {
        const char* text;
        bool ok;
        float share;
    };
    for (const Case& c :
         {Case{"auto", true, 0}, Case{"0.5", true, 0.5f}, Case{"1", true, 1}, Case{"0", false, 0},
          Case{"1.5", false, 0}, Case{"-1", false, 0}, Case{"half", false, 0},
          Case{"0.5x", false, 0}, Case{"", false, 0}, Case{"nan", false, 0}}) {
        float share = -7;
        EXPECT_EQ(RenderScale::Parse(c.text, share), c.ok) << c.text;
        if (c.ok) {
            EXPECT_FLOAT_EQ(share, c.share) << c.text;
        }
    }
    RenderScale::Set(0.1f);
    EXPECT_FALSE(RenderScale::automatic());
    EXPECT_FLOAT_EQ(RenderScale::fixedShare(), RenderScale::kMin);
    RenderScale::Set(0);
    EXPECT_TRUE(RenderScale::automatic());
    RenderScale::Set(1);
}

TEST(AutoScaler, StepsDownPastTheBudgetHoldsInsideItAndComesBackWithRoom) {
    AutoScaler scaler;
    auto feed = [&](float ms, int frames) {
        for (int i = 0; i < frames; ++i) scaler.AddFrame(ms);
    };
    // Frames four times over the budget: the pixels must shrink about twofold, at once.
    feed(4 * RenderScale::kDefaultBudgetMs, 20);
    EXPECT_LE(scaler.share(), 0.5f);
    EXPECT_GE(scaler.share(), RenderScale::kMin);
    // However slow, never below the floor.
    feed(100 * RenderScale::kDefaultBudgetMs, 200);
    EXPECT_FLOAT_EQ(scaler.share(), RenderScale::kMin);
    // Well inside the budget: held.
    feed(0.8f * RenderScale::kDefaultBudgetMs, 100);
    EXPECT_FLOAT_EQ(scaler.share(), RenderScale::kMin);
    // Close to it, where the machine's swings would carry the slow frames past it: a step down.
    scaler.Reset(0.8f);
    feed(0.95f * RenderScale::kDefaultBudgetMs, 20);
    EXPECT_LT(scaler.share(), 0.8f);
    // One hitch in a window of quick frames is not a trend.
    scaler.Reset(0.8f);
    feed(0.7f * RenderScale::kDefaultBudgetMs, 19);
    scaler.AddFrame(10 * RenderScale::kDefaultBudgetMs);
    EXPECT_FLOAT_EQ(scaler.share(), 0.8f);
    // With room to spare it creeps back to the full resolution, and no further.
    feed(0.3f * RenderScale::kDefaultBudgetMs, 20 * 10);
    EXPECT_FLOAT_EQ(scaler.share(), RenderScale::kMax);
    // Times that make no sense are left out.
    scaler.AddFrame(-1);
    scaler.AddFrame(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(scaler.share(), RenderScale::kMax);
}

}  // namespace
