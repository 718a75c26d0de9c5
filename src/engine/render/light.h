#pragma once
// The scene's directional light: it shines along its object's forward axis. The first enabled
// one on an active object lights the scene and casts the shadows.
#include "engine/runtime/component.h"
#include "engine/runtime/math.h"

namespace engine {

class Light : public Behaviour {
    ENGINE_COMPONENT(Light, Behaviour)
  public:
    Color color = Color::White();
    float intensity = 1;
    bool shadows = true;
    float shadowStrength = 0.6f;
    float shadowDistance = 60;  // metres around the view covered by the shadow map

    void OnEnable() override;
    void OnDisable() override;
    Vector3 direction() const;
    static Light* Active();

    static void Reflect(TypeBuilder<Light>& t);
};

}  // namespace engine
