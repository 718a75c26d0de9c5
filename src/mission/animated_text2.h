#pragma once
// Puts the mission's statement into a text when enabled (no typing).
#include "engine/runtime/component.h"
#include "engine/ui/text.h"

#include <string>
#include <vector>

namespace game {

class AnimatedText2 : public engine::Behaviour {
    ENGINE_COMPONENT(AnimatedText2, engine::Behaviour)
  public:
    std::vector<std::string> MissionStateMent;  // by "level_num"
    engine::Ref<engine::Text> text_short_desp;

    void OnEnable() override;

    static void Reflect(engine::TypeBuilder<AnimatedText2>& t) {
        t.Field("MissionStateMent", &AnimatedText2::MissionStateMent)
            .Field("text_short_desp", &AnimatedText2::text_short_desp);
    }
};

}  // namespace game
