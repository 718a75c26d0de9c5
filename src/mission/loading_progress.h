#pragma once
// The background loader with a progress bar and a percentage text: the bar's fill follows the
// load at most 1.0 per second, then catches up to full, then the new scene is shown half a
// second later. The loader counts unscaled time, so a scene left at time scale 0 still loads.
#include "engine/runtime/component.h"
#include "engine/runtime/coroutine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

#include <string>

namespace game {

// The percentage text: the fill as a whole percentage, followed by " %" while the scene is
// loading and by "%" while the bar catches up.
std::string LoadingPercentText(float fill, bool loading);
// `fill` moved toward `target` by at most `maxStep`.
float StepFill(float fill, float target, float maxStep);

// Loads build index `sceneIndex` in the background. With `holdActivation` the new scene waits
// until the bar is full and half a second has passed; otherwise it replaces the current scene
// as soon as it is read.
engine::Coroutine LoadSceneWithProgress(int sceneIndex, engine::Ref<engine::Image> bar,
                                        engine::Ref<engine::Text> percentage, bool holdActivation);

}  // namespace game
