#pragma once
// Drawing the scenery batches and loose renderers with the bound program: what a volume holds,
// nearest first, round parts as finely as their size on the buffer needs.
#include "engine/render/frustum.h"
#include "engine/render/gl_renderer_state.h"

#include <algorithm>
#include <functional>

namespace engine {

// How big a primitive is on the buffer being drawn, to choose its detail: pixels per metre at a
// metre's distance from `eye` for a perspective view; pixels per metre anywhere for the light's
// orthographic view.
struct PixelScale {
    float perspective = 0;
    float orthographic = 0;
    float Pixels(float radius, float distance) const {
        return radius * (orthographic > 0 ? orthographic : perspective / std::max(distance, 0.01f));
    }
};

// Which renderers a pass draws, by layer, whether they cast shadows and whether they move (loose
// renderers do; batched scenery does not).
using GeometryFilter = std::function<bool(int layer, bool castsShadows, bool moving)>;

// Draws the scenery batches and the loose renderers' parts (as instances of the primitives) with
// `program`, whose uniforms the caller has set; what lies wholly outside `volume` is skipped, the
// batches near `eye` go first, and round primitives are drawn as finely as their size on the
// buffer needs. `lit`: the program shades, and so takes normals and tints.
void DrawGeometry(GlRenderer::State& s, GLuint program, bool lit, const Frustum& volume,
                  Vector3 eye, PixelScale scale, const GeometryFilter& include, RenderStats& stats);

}  // namespace engine
