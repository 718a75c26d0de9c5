// The characters' side of the level scripts the mission's flow and the rifle switch on: the coach
// (TutorialLevel) and the level reaction script (LevelAIScript).
#include "mission/level_scripts_link.h"

#include "characters/level_ai_script.h"
#include "characters/tutorial_level.h"
#include "engine/runtime/game_object.h"

namespace game {

namespace {

class CharactersSide final : public LevelScriptsLink {
  public:
    void EnableCoach(engine::GameObject& host) const override {
        if (TutorialLevel* coach = host.GetComponent<TutorialLevel>()) coach->SetEnabled(true);
    }

    engine::Behaviour* EnableLevelReaction(engine::GameObject* levels) const override {
        LevelAIScript* reaction = levels ? levels->GetComponent<LevelAIScript>() : nullptr;
        if (reaction) reaction->SetEnabled(true);
        return reaction;
    }

    void FirstMissionsMiss(engine::Behaviour& reaction, int levelNum) const override {
        auto* script = dynamic_cast<LevelAIScript*>(&reaction);
        if (!script) return;
        switch (levelNum) {
            case 0:
                script->Level1();
                break;
            case 1:
                script->Level2();
                break;
            case 2:
                script->Level3();
                break;
            default:
                break;
        }
    }
};

const CharactersSide charactersSide;
[[maybe_unused]] const bool kRegistered = (LevelScriptsLink::Register(&charactersSide), true);

}  // namespace

}  // namespace game
