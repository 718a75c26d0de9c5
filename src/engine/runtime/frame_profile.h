#pragma once
// Per-phase cost of the frame, accumulated over the run.
#include <array>
#include <chrono>
#include <cstdint>
#include <string>

namespace engine {

enum class FramePhase : uint8_t {
    Clock, Input, Start, Fixed, Update, Delayed, EngineUpdate, LateUpdate, Destruction, Draw, Count
};
const char* FramePhaseName(FramePhase phase);

class FrameProfile {
public:
    using Clock = std::chrono::steady_clock;
    void Add(FramePhase phase, Clock::duration d) {
        auto& e = entries_[static_cast<size_t>(phase)];
        e.total += d;
        if (d > e.worst) e.worst = d;
        frame_ += d;
    }
    void CountFrame();
    uint64_t frames() const { return frames_; }
    // The time below which the given share of frames did their work, in milliseconds (to the
    // histogram's step); 0 before the first frame.
    double FramePercentileMs(double share) const;
    // One line per phase: mean and worst microseconds per frame; then the whole frame's middle
    // and slow tail.
    std::string Report() const;

private:
    struct Entry {
        Clock::duration total{};
        Clock::duration worst{};
    };
    std::array<Entry, static_cast<size_t>(FramePhase::Count)> entries_{};
    uint64_t frames_ = 0;
    Clock::duration frame_{};
    // Whole frames by their work, in steps of a tenth of a millisecond; the last step holds
    // every slower frame. Bounded, however long the run.
    static constexpr size_t kSteps = 2000;
    static constexpr double kStepMs = 0.1;
    std::array<uint32_t, kSteps> frameSteps_{};
};

}  // namespace engine
