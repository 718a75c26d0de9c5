#include "engine/render/shadow_frustum.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
Vector3 UpFor(Vector3 dir) {
    return std::abs(dir.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
}
}  // namespace

LightSpace SceneryLightSpace(Vector3 lightDirection, Vector3 eye, float extent, int size) {
    const Vector3 dir = Vec3::Normalized(lightDirection);
    extent = std::max(5.0f, extent);
    const Vector3 up = UpFor(dir);
    // Centred on a coarse grid around the eye: turning on the spot, as a marksman does, never
    // moves it, so the map drawn once stays good.
    const float grid = extent / 4;
    const Matrix4 look = glm::lookAtRH(Vector3(0), dir, up);
    Vector3 lc = Vector3(look * Vector4(eye, 1));
    lc.x = std::round(lc.x / grid) * grid;
    lc.y = std::round(lc.y / grid) * grid;
    lc.z = std::round(lc.z / grid) * grid;
    const Vector3 centre = Vector3(glm::inverse(look) * Vector4(lc, 1));
    const Matrix4 view = glm::lookAtRH(centre - dir * (extent * 2), centre, up);
    const Matrix4 proj = glm::orthoRH_NO(-extent, extent, -extent, extent, 0.1f, extent * 4);
    return {proj * view, 2 * extent / static_cast<float>(size), extent * 4 - 0.1f};
}

bool FitLightSpace(Vector3 lightDirection, const LightSpace& scenery,
                   const std::vector<Vector4>& spheres, int size, LightSpace& fitted) {
    const Vector3 dir = Vec3::Normalized(lightDirection);
    const Matrix4 look = glm::lookAtRH(Vector3(0), dir, UpFor(dir));
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vector4& s : spheres) {
        // Only what can shade the scenery's region; beyond it there is no shadow to show.
        const Vector4 clip = scenery.viewProj * Vector4(Vector3(s), 1);
        if (std::abs(clip.x) > 1.2f || std::abs(clip.y) > 1.2f) continue;
        const Vector3 p = Vector3(look * Vector4(Vector3(s), 1));
        x0 = std::min(x0, p.x - s.w);
        y0 = std::min(y0, p.y - s.w);
        x1 = std::max(x1, p.x + s.w);
        y1 = std::max(y1, p.y + s.w);
    }
    if (x1 < x0) return false;
    // Square, and on a grid of its own texels, so that a walker's shadow keeps its texels as the
    // box follows him; never finer than 1 cm a texel.
    const float side = std::max({x1 - x0, y1 - y0, 0.01f * static_cast<float>(size)});
    const float texel = std::exp2(std::ceil(std::log2(side / static_cast<float>(size))));
    const float span = texel * static_cast<float>(size);
    const float cx = std::floor(((x0 + x1) / 2) / texel) * texel,
                cy = std::floor(((y0 + y1) / 2) / texel) * texel;
    // The same depth as the scenery's map: its view, its near and far planes.
    const Matrix4 inverseScenery = glm::inverse(scenery.viewProj);
    const Vector3 nearCentre = Vector3(inverseScenery * Vector4(0, 0, -1, 1));
    const Vector3 lnc = Vector3(look * Vector4(nearCentre, 1));
    // Light-space box: x, y around the casters, z from the scenery's near plane over its depth.
    const Matrix4 proj = glm::orthoRH_NO(cx - span / 2, cx + span / 2, cy - span / 2, cy + span / 2,
                                         -lnc.z, -lnc.z + scenery.depthMetres);
    fitted = {proj * look, texel, scenery.depthMetres};
    return true;
}

}  // namespace engine
