#pragma once
// The clock of the run. Scaled time drives the game; unscaled time is real (or, headless, the
// fixed frame time). Inside FixedUpdate, deltaTime and time read the fixed step's values.
#include <cstdint>

namespace engine {

struct TimeState {
    double time = 0;              // scaled
    double unscaledTime = 0;
    double fixedTime = 0;
    float deltaTime = 0;          // scaled, capped at maximumDeltaTime
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    float timeScale = 1;
    uint64_t frameCount = 0;
    bool inFixedStep = false;
};

namespace detail {
extern TimeState* gTime;
}

// Reads and sets the current engine's clock.
struct Time {
    static float deltaTime() {
        return detail::gTime->inFixedStep ? detail::gTime->fixedDeltaTime : detail::gTime->deltaTime;
    }
    static float time() {
        return static_cast<float>(detail::gTime->inFixedStep ? detail::gTime->fixedTime : detail::gTime->time);
    }
    static double timeAsDouble() { return detail::gTime->inFixedStep ? detail::gTime->fixedTime : detail::gTime->time; }
    static float unscaledDeltaTime() { return detail::gTime->unscaledDeltaTime; }
    static float unscaledTime() { return static_cast<float>(detail::gTime->unscaledTime); }
    static float realtimeSinceStartup() { return static_cast<float>(detail::gTime->unscaledTime); }
    static float fixedDeltaTime() { return detail::gTime->fixedDeltaTime; }
    static float fixedTime() { return static_cast<float>(detail::gTime->fixedTime); }
    static float timeScale() { return detail::gTime->timeScale; }
    // Takes effect from the next frame's clock.
    static void SetTimeScale(float scale) { detail::gTime->timeScale = scale < 0 ? 0 : scale; }
    static uint64_t frameCount() { return detail::gTime->frameCount; }
};

}  // namespace engine
