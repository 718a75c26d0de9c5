#pragma once
// A person's hit points, on the person's root object. At zero the living person is swapped for a
// dead body posed exactly like it (bones matched by name); the body lies for 200 s and the person
// goes 0.001 s later. The rifle and the bullet camera lower `hp` directly and leave the death to
// the per-frame check; the hit receivers call ApplyDamage and Dead.
#include "engine/audio/audio_clip.h"
#include "engine/runtime/assets.h"
#include "engine/runtime/component.h"

#include <vector>

namespace game {

class DamageManager : public engine::Behaviour {
    ENGINE_COMPONENT(DamageManager, engine::Behaviour)
  public:
    std::vector<engine::PrefabRef> deadbody;                 // dead-body templates, by death index
    std::vector<engine::Asset<engine::AudioClip>> hitsound;  // kept for the scenes; not played
    int hp = 100;                                            // alive while above 0
    int Score = 10;                                          // credited on death
    float distancedamage = 0;                                // distance of the last damaging shot
    bool flag = false;                                       // set once at start

    static constexpr float kDeadBodyLifetime = 200;
    static constexpr float kRemoveDelay = 0.001f;

    void Start() override;
    void Update() override;

    void ApplyDamage(int damage, engine::Vector3 velosity, float distance);
    // Kills at once when `hp` falls to 0 or below.
    void ApplyDamage(int damage, engine::Vector3 velosity, float distance, int suffix);
    // The death swap; `suffix` picks the dead body. An index outside `deadbody` swaps nothing.
    void Dead(int suffix);
    // The score credit.
    void AfterDead(int suffix);
    static void CopyTransformsRecurse(const engine::Transform* src, engine::GameObject* dst);

    // The dead body this holder made, if any (null once it is gone).
    engine::GameObject* deadBody() const { return deadBody_.Get(); }

    static void Reflect(engine::TypeBuilder<DamageManager>& t) {
        t.Field("deadbody", &DamageManager::deadbody)
            .Field("hitsound", &DamageManager::hitsound)
            .Field("hp", &DamageManager::hp)
            .Field("Score", &DamageManager::Score)
            .Field("distancedamage", &DamageManager::distancedamage)
            .Field("flag", &DamageManager::flag)
            .Method("Dead", &DamageManager::Dead)
            .Method("AfterDead", &DamageManager::AfterDead);
    }

  private:
    // The per-frame check goes on calling Dead until the person is gone; one person makes one
    // dead body and one score credit.
    bool swapped_ = false;
    bool credited_ = false;
    engine::Ref<engine::GameObject> deadBody_;
};

}  // namespace game
