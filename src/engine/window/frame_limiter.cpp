#include "engine/window/frame_limiter.h"

#include <thread>

namespace engine {

FrameLimiter::FrameLimiter(double framesPerSecond) : last_(Clock::now()), next_(last_) {
    SetRate(framesPerSecond);
}

void FrameLimiter::SetRate(double framesPerSecond) {
    period_ = framesPerSecond > 0 ? std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(1.0 / framesPerSecond))
                                  : Clock::duration::zero();
}

double FrameLimiter::Wait() {
    if (period_ > Clock::duration::zero()) {
        next_ += period_;
        const auto now = Clock::now();
        // After a long stall (a load, a debugger) start afresh instead of rushing to catch up.
        if (next_ < now - period_) next_ = now;
        std::this_thread::sleep_until(next_);
    }
    const auto now = Clock::now();
    const double seconds = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return seconds;
}

}  // namespace engine
