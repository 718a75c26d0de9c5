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

TexelRect CasterTexels(const LightSpace& light, Vector4 sphere, int size) {
    // Orthographic: a sphere's outline is a circle of its radius in metres, whatever its depth.
    const Vector4 clip = light.viewProj * Vector4(Vector3(sphere), 1);
    const float texels = static_cast<float>(size);
    const float cx = (clip.x * 0.5f + 0.5f) * texels, cy = (clip.y * 0.5f + 0.5f) * texels;
    const float r = sphere.w / std::max(light.texelMetres, 1e-6f) + 1;
    auto clampTo = [size](float v) {
        return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(size)));
    };
    TexelRect t{clampTo(std::floor(cx - r)), clampTo(std::floor(cy - r)),
                clampTo(std::ceil(cx + r)), clampTo(std::ceil(cy + r))};
    if (t.empty()) return {};
    return t;
}

}  // namespace engine
