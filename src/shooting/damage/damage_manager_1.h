#pragma once
// A hit-point holder that leaves its person standing: at zero it drops a copy of `deadbody[0]` at
// the person's position and rotation, once, without copying the pose or removing anything.
#include "engine/audio/audio_clip.h"
#include "engine/runtime/assets.h"
#include "engine/runtime/component.h"

#include <vector>

namespace game {

class damage_manager_1 : public engine::Behaviour {
    ENGINE_COMPONENT(damage_manager_1, engine::Behaviour)
  public:
    std::vector<engine::PrefabRef> deadbody;
    std::vector<engine::Asset<engine::AudioClip>> hitsound;
    int hp = 100;
    int Score = 10;
    float distancedamage = 0;

    void Update() override;

    void ApplyDamage(int damage, engine::Vector3 velosity, float distance);
    // `suffix` is accepted and not used: there is only the one body.
    void ApplyDamage(int damage, engine::Vector3 velosity, float distance, int suffix);

    // The body it dropped, if any.
    engine::GameObject* deadBody() const { return deadBody_.Get(); }

    static void Reflect(engine::TypeBuilder<damage_manager_1>& t) {
        t.Field("deadbody", &damage_manager_1::deadbody)
            .Field("hitsound", &damage_manager_1::hitsound)
            .Field("hp", &damage_manager_1::hp)
            .Field("Score", &damage_manager_1::Score)
            .Field("distancedamage", &damage_manager_1::distancedamage);
    }

  private:
    void DropBody();
    bool dropped_ = false;
    engine::Ref<engine::GameObject> deadBody_;
};

}  // namespace game
