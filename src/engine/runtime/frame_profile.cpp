/*
 * Turns phase times into a report: CountFrame files each frame's total into a histogram of equal
 * steps, and percentiles are read back from its counts, so memory does not grow with the run.
 */
#include "engine/runtime/frame_profile.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

namespace engine {

const char* FramePhaseName(FramePhase phase) {
    // Indexed by the enum's value, so the order has to follow FramePhase.
    static constexpr const char* names[] = {"clock",   "input",         "start",       "fixed steps",
                                            "update",  "delayed calls", "engine update", "late update",
                                            "destruction and loads", "drawing"};
    return names[static_cast<size_t>(phase)];
}

void FrameProfile::CountFrame() {
    ++frames_;
    const double ms = std::chrono::duration<double, std::milli>(frame_).count();
    frame_ = {};
    const auto step = static_cast<size_t>(std::max(0.0, ms / kStepMs));
    // The last step also takes all longer frames.
    ++frameSteps_[std::min(step, kSteps - 1)];
}

double FrameProfile::FramePercentileMs(double share) const {
    if (frames_ == 0) return 0;
    // The rank of the frame sought, counted from the fastest: a share of 0.5 over 5 frames gives
    // 2.5, rounded up to the 3rd. It is at least 1, so a share of 0 finds the fastest frame's
    // step.
    const uint64_t wanted = std::max<uint64_t>(
        1, static_cast<uint64_t>(std::ceil(std::clamp(share, 0.0, 1.0) * static_cast<double>(frames_))));
    uint64_t seen = 0;
    for (size_t i = 0; i < kSteps; ++i) {
        seen += frameSteps_[i];
        // Gives the step's upper edge, so a result is rounded up by at most one step.
        if (seen >= wanted) return static_cast<double>(i + 1) * kStepMs;
    }
    return static_cast<double>(kSteps) * kStepMs;
}

std::string FrameProfile::Report() const {
    using us = std::chrono::duration<double, std::micro>;
    std::string out = fmt::format("frame profile over {} frames (microseconds per frame: mean, worst)\n", frames_);
    double sum = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        // Means can be summed into a frame total; the worst times cannot, as they may come from
        // different frames.
        double mean = frames_ ? us(entries_[i].total).count() / static_cast<double>(frames_) : 0;
        sum += mean;
        out += fmt::format("  {:<24}{:>10.2f}{:>10.2f}\n", FramePhaseName(static_cast<FramePhase>(i)), mean,
                           us(entries_[i].worst).count());
    }
    out += fmt::format("  {:<24}{:>10.2f}\n", "total", sum);
    out += fmt::format("whole frames (milliseconds of work): median {:.1f}, 95th percentile {:.1f}, 99th {:.1f}\n",
                       FramePercentileMs(0.5), FramePercentileMs(0.95), FramePercentileMs(0.99));
    return out;
}

}  // namespace engine
