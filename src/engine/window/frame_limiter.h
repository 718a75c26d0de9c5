#pragma once
// Holds a windowed loop to a frame rate and measures the real frame time it then passes to
// Engine::RunFrame.
#include <chrono>

namespace engine {

class FrameLimiter {
  public:
    explicit FrameLimiter(double framesPerSecond = 60);
    void SetRate(double framesPerSecond);  // 0 or less: no cap
    // Sleeps until the next frame is due; returns the seconds since the previous call.
    double Wait();

  private:
    using Clock = std::chrono::steady_clock;
    Clock::duration period_{};
    Clock::time_point last_;
    Clock::time_point next_;
};

}  // namespace engine
