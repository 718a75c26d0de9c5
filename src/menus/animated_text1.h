#pragma once
// The level selection's short mission description, typed out like the long one.
#include "engine/runtime/component.h"
#include "engine/ui/text.h"

#include <string>
#include <vector>

namespace game {

class AnimatedText1 : public engine::Behaviour {
    ENGINE_COMPONENT(AnimatedText1, engine::Behaviour)
  public:
    static engine::Ref<AnimatedText1> ani;
    engine::Ref<engine::Text> text_short_desp;
    std::vector<std::string> MissionStateMent;  // the short descriptions, by mission index
    float waitTime = 0.025f;

    void OnEnable() override;
    void typewriter_of_heading(int val);

    static void Reflect(engine::TypeBuilder<AnimatedText1>& t) {
        t.Field("text_short_desp", &AnimatedText1::text_short_desp)
            .Field("MissionStateMent", &AnimatedText1::MissionStateMent)
            .Field("waitTime", &AnimatedText1::waitTime)
            .Method("typewriter_of_heading", &AnimatedText1::typewriter_of_heading);
    }

  private:
    void ShowDescription(int index);
    void StartTypewriter();
    engine::RoutineHandle typewriter_;
};

}  // namespace game
