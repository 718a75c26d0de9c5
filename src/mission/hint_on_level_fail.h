/*
 * Declares a component that keeps one help link per mission and opens the one for the stored
 * mission number.
 */
#pragma once
#include "engine/runtime/component.h"

#include <string>
#include <vector>

namespace game {

// The help link of the failed mission.
class HintOnLevelFail : public engine::Behaviour {
    ENGINE_COMPONENT(HintOnLevelFail, engine::Behaviour)
  public:
    // Positions count from 0, so the order must follow the mission numbers.
    std::vector<std::string> URL;  // by "level_num"
    engine::Ref<engine::GameObject> HintButton;

    void OpenHint();

    static void Reflect(engine::TypeBuilder<HintOnLevelFail>& t) {
        t.Field("URL", &HintOnLevelFail::URL)
            .Field("HintButton", &HintOnLevelFail::HintButton)
            .Method("OpenHint", &HintOnLevelFail::OpenHint);
    }
};

}  // namespace game
