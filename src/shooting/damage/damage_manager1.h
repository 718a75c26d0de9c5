#pragma once
// A hit-point holder whose person dies in place: at zero its own animation controller plays the
// death ("Death" = true); no dead body is made and nothing is removed.
#include "engine/audio/audio_clip.h"
#include "engine/runtime/assets.h"
#include "engine/runtime/component.h"

#include <vector>

namespace game {

class DamageManager1 : public engine::Behaviour {
    ENGINE_COMPONENT(DamageManager1, engine::Behaviour)
  public:
    std::vector<engine::PrefabRef> deadbody;  // only their count matters: it bounds the death index
    std::vector<engine::Asset<engine::AudioClip>> hitsound;
    int hp = 100;
    int Score = 10;
    float distancedamage = 0;
    bool flag = false;

    void Start() override;
    void Update() override;

    void ApplyDamage(int damage, engine::Vector3 velosity, float distance);
    void ApplyDamage(int damage, engine::Vector3 velosity, float distance, int suffix);
    void Dead(int suffix);
    void AfterDead(int suffix);

    static void Reflect(engine::TypeBuilder<DamageManager1>& t) {
        t.Field("deadbody", &DamageManager1::deadbody)
            .Field("hitsound", &DamageManager1::hitsound)
            .Field("hp", &DamageManager1::hp)
            .Field("Score", &DamageManager1::Score)
            .Field("distancedamage", &DamageManager1::distancedamage)
            .Field("flag", &DamageManager1::flag)
            .Method("Dead", &DamageManager1::Dead)
            .Method("AfterDead", &DamageManager1::AfterDead);
    }

  private:
    bool credited_ = false;
};

}  // namespace game
