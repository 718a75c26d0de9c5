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
    }
    void CountFrame() { ++frames_; }
    uint64_t frames() const { return frames_; }
    // One line per phase: mean and worst microseconds per frame.
    std::string Report() const;

private:
    struct Entry {
        Clock::duration total{};
        Clock::duration worst{};
    };
    std::array<Entry, static_cast<size_t>(FramePhase::Count)> entries_{};
    uint64_t frames_ = 0;
};

}  // namespace engine
