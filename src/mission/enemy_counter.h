#pragma once
// The mission's target count: set from the stored mission when the scene starts, lowered by each
// target's DecreaseCounter when it dies; at zero it records the tutorial progress and completes
// the mission through the GameStat beside it.
#include "engine/runtime/component.h"

namespace game {

class EnemyCounter : public engine::Behaviour {
    ENGINE_COMPONENT(EnemyCounter, engine::Behaviour)
  public:
    static engine::Ref<EnemyCounter> instance;

    int TotalEnemies = 0;  // targets still alive
    int a = 0;             // the mission's initial target count; pays 100 coins each
    bool flag = false;     // set on the first frame until the completion has been declared

    void Awake() override;
    void Start() override;
    void Update() override;

    // Targets of a mission at the start; missions that keep the scene's value give -1.
    static int TargetsOf(int levelNum);

    static void Reflect(engine::TypeBuilder<EnemyCounter>& t) {
        t.Field("TotalEnemies", &EnemyCounter::TotalEnemies)
            .Field("a", &EnemyCounter::a)
            .Field("flag", &EnemyCounter::flag);
    }
};

}  // namespace game
