#pragma once
// The level selection's long mission description: the statement of the chosen mission typed
// out, the heading "任务 N" and the picture of the equipped rifle.
#include "engine/runtime/component.h"
#include "engine/ui/text.h"

#include <string>
#include <vector>

namespace game {

class AnimatedText : public engine::Behaviour {
    ENGINE_COMPONENT(AnimatedText, engine::Behaviour)
  public:
    static engine::Ref<AnimatedText> ani;

    engine::Ref<engine::Text> TextArea;
    std::vector<std::string> MissionStateMent;
    int stringIndex = 0;  // mission index shown
    std::vector<engine::Ref<engine::GameObject>> guns_img;
    engine::Ref<engine::GameObject> mission_number;  // carries the heading text
    float waitTime = 0.025f;

    void OnEnable() override;
    void mission_heading(int val);

    static void Reflect(engine::TypeBuilder<AnimatedText>& t) {
        t.Field("TextArea", &AnimatedText::TextArea)
            .Field("MissionStateMent", &AnimatedText::MissionStateMent)
            .Field("stringIndex", &AnimatedText::stringIndex)
            .Field("guns_img", &AnimatedText::guns_img)
            .Field("mission_number", &AnimatedText::mission_number)
            .Field("waitTime", &AnimatedText::waitTime)
            .Method("mission_heading", &AnimatedText::mission_heading);
    }

  private:
    void ShowStatement(int index);
    void StartTypewriter();
    engine::RoutineHandle typewriter_;
};

}  // namespace game
