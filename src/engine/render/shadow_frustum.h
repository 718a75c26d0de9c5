#pragma once
// Where the shadow map looks from. It covers the shadow distance around the view and moves only
// when the view has walked a quarter of it, so that the scenery's depths are drawn once and kept
// while the light and the scenery stand still; a moving caster changes only the few texels under
// its outline, which are put back from the kept copy and drawn again each frame.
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

// A rectangle of a shadow map's texels, [x0, x1) by [y0, y1).
struct TexelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// The texels of a map of `size` texels, drawn from `light`, that a caster inside the bounding
// sphere (centre, radius) can write: its outline seen from the light, a texel wider each way for
// the filter, kept to the map; empty when the sphere is wholly off the map.
TexelRect CasterTexels(const LightSpace& light, Vector4 sphere, int size);

}  // namespace engine
