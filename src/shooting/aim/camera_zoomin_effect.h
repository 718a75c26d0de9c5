#pragma once
// Moves its object (the rifle view) to the scope's position while the rifle is zoomed, and back
// to where it started otherwise, hiding the scope overlay.
#include "engine/runtime/component.h"
#include "engine/runtime/math.h"

#include <vector>

namespace game {

class Gun;

class CameraZoominEffect : public engine::Behaviour {
    ENGINE_COMPONENT(CameraZoominEffect, engine::Behaviour)
  public:
    static constexpr float kInSpeed = 1.5f, kOutSpeed = 1;  // metres per second
    static constexpr float kScopeSearchDelay = 0.1f;

    std::vector<engine::Ref<engine::GameObject>> MyGuns;
    engine::Ref<engine::GameObject> Gun;  // the equipped rifle
    engine::Ref<engine::GameObject> Scope;
    engine::Vector3 Prev{0, 0, 0};
    engine::Ref<engine::GameObject> MyScope;

    void Start() override;
    void Update() override;
    void FindScope();

    static void Reflect(engine::TypeBuilder<CameraZoominEffect>& t);
};

// The rifle component of `MyGuns[stored "gun"]`; logs and keeps `current` when the stored index
// does not name one of them.
engine::GameObject* EquippedRifle(const std::vector<engine::Ref<engine::GameObject>>& rifles,
                                  engine::GameObject* current, const char* who);
// Whether the rifle on this object is zoomed.
bool RifleZooming(const engine::GameObject* rifle);

}  // namespace game
