#pragma once
// Puts the mission's statement, from the game's own list (the statements of the mission records),
// into the briefing text when enabled (no typing).
#include "engine/runtime/component.h"
#include "engine/ui/text.h"

#include <string>
#include <vector>

namespace game {

class AnimatedText3 : public engine::Behaviour {
    ENGINE_COMPONENT(AnimatedText3, engine::Behaviour)
  public:
    // The statements of the missions, by mission index; red runs name the targets.
    static std::vector<std::string> MissionStatements();

    std::vector<std::string> MissionStateMent;
    engine::Ref<engine::GameObject> mission_briefing;
    engine::Ref<engine::Text> text_desp;

    void OnEnable() override;

    static void Reflect(engine::TypeBuilder<AnimatedText3>& t) {
        t.Field("MissionStateMent", &AnimatedText3::MissionStateMent)
            .Field("mission_briefing", &AnimatedText3::mission_briefing)
            .Field("text_desp", &AnimatedText3::text_desp);
    }
};

}  // namespace game
