/*
 * Keeps a list of the enabled lights, from which Active() picks the one at the front.
 */
#include "engine/render/light.h"

#include "engine/runtime/transform.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
// Held in the order of enabling, without ownership; a light disabled and enabled again goes to the
// back.
std::vector<Light*> gLights;
}

ENGINE_REGISTER_COMPONENT(Light)

void Light::Reflect(TypeBuilder<Light>& t) {
    t.Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("shadows", &Light::shadows)
        .Field("shadowStrength", &Light::shadowStrength)
        .Field("shadowDistance", &Light::shadowDistance);
}

void Light::OnEnable() {
    gLights.push_back(this);
}
void Light::OnDisable() {
    std::erase(gLights, this);
}
Vector3 Light::direction() const {
    return transform()->forward();
}
Light* Light::Active() {
    // Null while no light is enabled, so callers must check.
    return gLights.empty() ? nullptr : gLights.front();
}

}  // namespace engine
