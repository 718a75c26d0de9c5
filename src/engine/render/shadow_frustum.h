#pragma once
// Where the shadow maps look from. The scenery's map covers the shadow distance around the view
// and moves only when the view has walked a quarter of it, so that it is drawn once and kept while
// the light and the scenery stand still; the moving casters' map is fitted around them alone, so
// that the same texels are spent on a few metres of street instead of the whole level.
#include "engine/runtime/math.h"

#include <vector>

namespace engine {

struct LightSpace {
    Matrix4 viewProj{1.0f};
    float texelMetres = 0;  // one texel's width on the ground plane of the light
    float depthMetres = 1;  // the depth range the map's [0, 1] stands for
};

// The scenery's map: `size` texels over twice `extent` metres, centred near `eye`.
LightSpace SceneryLightSpace(Vector3 lightDirection, Vector3 eye, float extent, int size);

// The moving casters' map: the bounding spheres (centre, radius) fitted tight, in the depth range
// of `scenery` so that both maps compare alike; false when there is nothing to fit.
bool FitLightSpace(Vector3 lightDirection, const LightSpace& scenery,
                   const std::vector<Vector4>& spheres, int size, LightSpace& fitted);

}  // namespace engine
