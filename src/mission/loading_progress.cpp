/*
 * Loads a scene in the background while a bar follows the load in limited steps.
 * LoadSceneWithProgress runs one loop until the load counts as done and another until the bar is
 * full, then waits and allows activation. Both loops take their fill from StepFill and their text
 * from LoadingPercentText.
 */
#include "mission/loading_progress.h"

#include "engine/runtime/scene_manager.h"
#include "engine/runtime/time.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr float kFillPerSecond = 1.0f;
constexpr float kShowFullBarSeconds = 0.5f;
}  // namespace

std::string LoadingPercentText(float fill, bool loading) {
    // Rounds to the nearest whole number: 0.456 reads 46, and a fill above 1 reads 100.
    const long percent = std::lround(std::clamp(fill, 0.0f, 1.0f) * 100.0f);
    return std::to_string(percent) + (loading ? " %" : "%");
}

float StepFill(float fill, float target, float maxStep) {
    // Landing exactly on the target lets the caller's `fill < 1` loop end: 0.98 with a step of
    // 0.05 gives 1, not 1.03.
    if (std::abs(target - fill) <= maxStep) return target;
    return fill + (target > fill ? maxStep : -maxStep);
}

engine::Coroutine LoadSceneWithProgress(int sceneIndex, engine::Ref<engine::Image> bar,
                                        engine::Ref<engine::Text> percentage, bool holdActivation) {
    auto op = engine::SceneManager::LoadSceneAsync(sceneIndex);
    if (holdActivation) op->allowSceneActivation = false;
    // A held load stops at 0.9 until it is let go; that counts as loaded.
    auto loading = [&] { return holdActivation ? op->progress < 0.9f && !op->isDone : !op->isDone; };
    float fill = 0;
    bar->SetFillAmount(fill);
    while (loading()) {
        fill = StepFill(fill, op->progress, kFillPerSecond * engine::Time::unscaledDeltaTime());
        bar->SetFillAmount(fill);
        percentage->SetText(LoadingPercentText(fill, true));
        co_await engine::NextFrame();
    }
    while (fill < 1) {
        fill = StepFill(fill, 1, kFillPerSecond * engine::Time::unscaledDeltaTime());
        bar->SetFillAmount(fill);
        percentage->SetText(LoadingPercentText(fill, false));
        co_await engine::NextFrame();
    }
    co_await engine::WaitForSecondsRealtime(kShowFullBarSeconds);
    op->allowSceneActivation = true;
}

}  // namespace game
