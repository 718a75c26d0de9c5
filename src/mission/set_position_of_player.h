#pragma once
// Moves the player to the mission's stand point on its first frame.
#include "engine/runtime/component.h"

#include <vector>

namespace game {

class SetPositionOfPlayer : public engine::Behaviour {
    ENGINE_COMPONENT(SetPositionOfPlayer, engine::Behaviour)
  public:
    std::vector<engine::Ref<engine::Transform>> LevelPositions;  // by "level_num"
    engine::Ref<engine::GameObject> player;

    void Start() override;

    static void Reflect(engine::TypeBuilder<SetPositionOfPlayer>& t) {
        t.Field("LevelPositions", &SetPositionOfPlayer::LevelPositions)
            .Field("player", &SetPositionOfPlayer::player);
    }
};

}  // namespace game
