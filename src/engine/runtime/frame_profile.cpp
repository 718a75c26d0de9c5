#include "engine/runtime/frame_profile.h"

#include <fmt/core.h>

namespace engine {

const char* FramePhaseName(FramePhase phase) {
    static constexpr const char* names[] = {"clock",   "input",         "start",       "fixed steps",
                                            "update",  "delayed calls", "engine update", "late update",
                                            "destruction and loads", "drawing"};
    return names[static_cast<size_t>(phase)];
}

std::string FrameProfile::Report() const {
    using us = std::chrono::duration<double, std::micro>;
    std::string out = fmt::format("frame profile over {} frames (microseconds per frame: mean, worst)\n", frames_);
    double sum = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        double mean = frames_ ? us(entries_[i].total).count() / static_cast<double>(frames_) : 0;
        sum += mean;
        out += fmt::format("  {:<24}{:>10.2f}{:>10.2f}\n", FramePhaseName(static_cast<FramePhase>(i)), mean,
                           us(entries_[i].worst).count());
    }
    out += fmt::format("  {:<24}{:>10.2f}\n", "total", sum);
    return out;
}

}  // namespace engine
