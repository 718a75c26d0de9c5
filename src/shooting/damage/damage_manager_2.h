/*
 * Declares the holder that the Hit_Body1 receiver feeds with damage. Its public fields are the
 * scene's settings and running state, while the private flags belong to the death sequence and are
 * not reflected.
 */
#pragma once
// A hit-point holder with a short-lived swap: the dead body lies for 15 s, and the person is
// hidden at once and removed 1 s later.
#include "engine/audio/audio_clip.h"
#include "engine/runtime/assets.h"
#include "engine/runtime/component.h"

#include <vector>

namespace game {

class damage_manager_2 : public engine::Behaviour {
    ENGINE_COMPONENT(damage_manager_2, engine::Behaviour)
  public:
    // Templates indexed by the death index; an index outside the list makes no body, though the
    // score is still credited.
    std::vector<engine::PrefabRef> deadbody;
    std::vector<engine::Asset<engine::AudioClip>> hitsound;
    int hp = 100;
    int Score = 10;
    // Overwritten by each hit that lands on a living holder, so at death it holds the killing
    // shot's distance for the credit.
    float distancedamage = 0;

    static constexpr float kDeadBodyLifetime = 15;
    static constexpr float kRemoveDelay = 1;

    void Update() override;

    void ApplyDamage(int damage, engine::Vector3 velosity, float distance);
    // With 100 points, a hit of 120 leaves -20 and calls Dead in the same call.
    void ApplyDamage(int damage, engine::Vector3 velosity, float distance, int suffix);
    void Dead(int suffix);
    void AfterDead(int suffix);
    static void CopyTransformsRecurse(const engine::Transform* src, engine::GameObject* dst);

    engine::GameObject* deadBody() const { return deadBody_.Get(); }

    static void Reflect(engine::TypeBuilder<damage_manager_2>& t) {
        t.Field("deadbody", &damage_manager_2::deadbody)
            .Field("hitsound", &damage_manager_2::hitsound)
            .Field("hp", &damage_manager_2::hp)
            .Field("Score", &damage_manager_2::Score)
            .Field("distancedamage", &damage_manager_2::distancedamage)
            .Method("Dead", &damage_manager_2::Dead)
            .Method("AfterDead", &damage_manager_2::AfterDead);
    }

  private:
    bool swapped_ = false;
    bool credited_ = false;
    // Goes null once the body is destroyed.
    engine::Ref<engine::GameObject> deadBody_;
};

}  // namespace game
