/*
 * Feeds a profile 100 frames of known length, then checks its percentiles and its text report
 * against values worked out by hand. Time is added phase by phase, and CountFrame closes each
 * frame.
 */
#include "engine/runtime/frame_profile.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using engine::FramePhase;
using engine::FrameProfile;
using std::chrono::microseconds;

// 100 frames: 90 of 5 ms (split over two phases), 9 of 20 ms and one of a second, longer than
// the histogram reaches.
FrameProfile HundredFrames() {
    FrameProfile p;
    for (int i = 0; i < 100; ++i) {
        if (i < 90) {
            p.Add(FramePhase::Update, microseconds(2000));
            p.Add(FramePhase::Draw, microseconds(3000));
        } else if (i < 99) {
            p.Add(FramePhase::Draw, microseconds(20000));
        } else {
            p.Add(FramePhase::Draw, std::chrono::seconds(1));
        }
        p.CountFrame();
    }
    return p;
}

TEST(FrameProfileTest, PercentilesAreOfWholeFramesAndTheSlowestStayInTheLastStep) {
    const FrameProfile p = HundredFrames();
    struct Case {
        double share, ms;
    } cases[] = {{0.5, 5.1}, {0.9, 5.1}, {0.95, 20.1}, {0.99, 20.1}, {1.0, 200.0}};
    // Sorted by length, frames 1 to 90 cover shares 0.5 and 0.9, frames 91 to 99 cover 0.95 and
    // 0.99, and the one-second frame is given as 200.
    for (const Case& c : cases) EXPECT_NEAR(p.FramePercentileMs(c.share), c.ms, 1e-9) << c.share;
    EXPECT_NE(p.Report().find("median 5.1, 95th percentile 20.1, 99th 20.1"), std::string::npos)
        << p.Report();
    EXPECT_EQ(FrameProfile().FramePercentileMs(0.95), 0);
}

}  // namespace
