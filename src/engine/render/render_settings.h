#pragma once
// Scene-wide look, from the scene file's "settings" block:
//   "ambient": colour, "fog": {"color", "start", "end"} (absent: no fog),
//   "sky": {"top", "horizon", "bottom"} colours.
#include "engine/runtime/math.h"
#include "engine/runtime/value.h"

namespace engine {

struct RenderSettings {
    Color ambient{0.38f, 0.40f, 0.45f, 1};
    bool fog = false;
    Color fogColor{0.7f, 0.75f, 0.8f, 1};
    float fogStart = 40, fogEnd = 300;
    Color skyTop{0.25f, 0.45f, 0.80f, 1};
    Color skyHorizon{0.75f, 0.85f, 0.95f, 1};
    Color skyBottom{0.35f, 0.33f, 0.30f, 1};

    // Unknown keys are ignored; a value of the wrong kind is logged and the default kept.
    static RenderSettings FromScene(const Value& settings);
    static RenderSettings& Current();
};

}  // namespace engine
