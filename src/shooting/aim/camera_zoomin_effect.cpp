/*
 * Steps the object each frame toward one of two world positions: the scope's current one while the
 * equipped rifle is zooming, otherwise the one saved in Start. Start also picks the rifle by its
 * stored index and schedules the scope lookup. The two free functions keep no state and take the
 * rifle or rifle list as arguments.
 */
#include "shooting/aim/camera_zoomin_effect.h"

#include "core/stored_keys.h"
#include "core/tags.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "engine/runtime/time.h"
#include "shooting/rifle/gun.h"

namespace game {

ENGINE_REGISTER_COMPONENT(CameraZoominEffect)

engine::GameObject* EquippedRifle(const std::vector<engine::Ref<engine::GameObject>>& rifles,
                                  engine::GameObject* current, const char* who) {
    const int index = engine::Prefs::GetInt(keys::gun);
    // The range is tested before indexing, and an empty slot counts as a failure too: with three
    // rifles, index 3 is refused, and so is index 1 if that reference is empty.
    if (index < 0 || index >= static_cast<int>(rifles.size()) || !rifles[index].Get()) {
        engine::LogError("{}: stored rifle {} is not one of its {} rifles", who, index,
                         rifles.size());
        return current;
    }
    return rifles[index].Get();
}

// A null object or one without a Gun component counts as not zoomed.
bool RifleZooming(const engine::GameObject* rifle) {
    const game::Gun* gun = rifle ? rifle->GetComponent<game::Gun>() : nullptr;
    return gun && gun->Zooming;
}

void CameraZoominEffect::Start() {
    Gun = EquippedRifle(MyGuns, Gun.Get(), "CameraZoominEffect");
    // Saved in world space before any zoom moves the object; Update returns to this fixed point.
    Prev = transform()->position();
    Invoke("FindScope", kScopeSearchDelay);
}

void CameraZoominEffect::FindScope() {
    Scope = engine::GameObject::FindWithTag(tags::kTavrinScope);
}

void CameraZoominEffect::Update() {
    engine::Transform* t = transform();
    const float dt = engine::Time::deltaTime();
    if (RifleZooming(Gun.Get())) {
        // MoveTowards stops at the goal without overshooting: at 1.5 per second a gap of 0.3
        // closes in about 0.2 s. Without a scope the object stays put until the zoom ends.
        if (engine::GameObject* scope = Scope.Get())
            t->SetPosition(engine::Vec3::MoveTowards(t->position(), scope->transform()->position(),
                                                     kInSpeed * dt));
        return;
    }
    t->SetPosition(engine::Vec3::MoveTowards(t->position(), Prev, kOutSpeed * dt));
    if (engine::GameObject* overlay = MyScope.Get())
        overlay->transform()->SetLocalScale(engine::Vec3::zero);
}

void CameraZoominEffect::Reflect(engine::TypeBuilder<CameraZoominEffect>& t) {
    t.Field("MyGuns", &CameraZoominEffect::MyGuns)
        .Field("Gun", &CameraZoominEffect::Gun)
        .Field("Scope", &CameraZoominEffect::Scope)
        .Field("Prev", &CameraZoominEffect::Prev)
        .Field("MyScope", &CameraZoominEffect::MyScope)
        .Method("FindScope", &CameraZoominEffect::FindScope);
}

}  // namespace game
