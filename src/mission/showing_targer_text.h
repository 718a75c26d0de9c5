#pragma once
// Shows the mission's target line on its first frame.
#include "engine/runtime/component.h"
#include "engine/ui/text.h"

#include <string>
#include <vector>

namespace game {

class ShowingTargerText : public engine::Behaviour {
    ENGINE_COMPONENT(ShowingTargerText, engine::Behaviour)
  public:
    engine::Ref<engine::Text> TargetText;
    std::vector<std::string> Texts;  // by "level_num"

    void Start() override;

    static void Reflect(engine::TypeBuilder<ShowingTargerText>& t) {
        t.Field("TargetText", &ShowingTargerText::TargetText)
            .Field("Texts", &ShowingTargerText::Texts);
    }
};

}  // namespace game
