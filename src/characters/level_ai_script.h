#pragma once
// How a mission reacts once the player has given the position away: the target flees, armed men
// turn and open fire, a hostage is killed, a banner says what went wrong. It sits disabled on
// "Levels"; the rifle enables it on a shot that alarms the level. Its first enabling schedules the
// mission's reaction ("Level" + mission number, 0.01 s later, from the fourth mission on) and the
// warning banner (0.5 s later); later enablings change nothing. The rifle calls Level1 ... Level3
// itself on every miss in the first three missions.
#include "characters/reaction_steps.h"
#include "engine/runtime/component.h"

#include <string>
#include <vector>

// The reactions the level reaction script can run by name: one per mission that has one, and
// their later steps.
// clang-format off
#define GAME_LEVEL_REACTIONS(X)                                                                  \
    X(Level1) X(Level2) X(Level3) X(Level4) X(Level5) X(Level6) X(Level6_2) X(Level7) X(Level7_2) \
    X(Level8) X(Level9) X(Level9_2) X(Level10) X(Level11) X(Level12) X(Level13) X(Level13_2)      \
    X(Level13_3) X(Level14) X(Level14_2) X(Level15) X(Level16) X(Level17) X(Level18) X(Level19)   \
    X(Level20) X(Level21) X(Level22) X(Level23) X(Level24) X(Level25) X(Level26) X(Level27)       \
    X(Level28) X(Level29) X(Level30) X(Level32) X(Level33)
// clang-format on

namespace game {

class LevelAIScript : public engine::Behaviour, private reaction_steps::Hooks {
    ENGINE_COMPONENT(LevelAIScript, engine::Behaviour)
  public:
    static engine::Ref<LevelAIScript> instance;  // the script of the current scene
    static bool FireButtonOnFlag;                // cleared on activation; nothing sets it

    // The banner: child 0 holds the text as child 1 and the fail marker as child 2.
    engine::Ref<engine::GameObject> WarningImage;
    engine::Ref<engine::GameObject> Player;  // tagged "PlayerCube": where armed men aim
    engine::Ref<engine::GameObject> FireButton;
    // Saved distance ratios of the guards' first three path followers (mission index 12).
    float Dis1 = 0;
    float Dis2 = 0;
    float Dis3 = 0;

    void Start() override;

    // The banner and the failures it announces.
    void Warn();
    void Fail();   // the fail marker, then "you died"
    void Fail2();  // "you lost the target", unless a decisive hit has happened

    // The muzzle flashes of the armed men: a loop for "Enemy Gun1" ... "Enemy Gun3", and a one-shot
    // form for a single "Enemy Gun".
    void OnMuzzle1();
    void OffMuzzle1();
    void OnMuzzle();
    void OffMuzzle();

    // Scene-bound: character 0 falls.
    void NewFun1();

    // The per-mission reactions, named after the 1-based mission number, and their later steps.
    // Each runs the steps of that name in its mission's record.
#define GAME_LEVEL_REACTION(name) \
    void name() {                 \
        React(#name);             \
    }
    GAME_LEVEL_REACTIONS(GAME_LEVEL_REACTION)
#undef GAME_LEVEL_REACTION

    // Mission 13's guards: they stand nervous (their places saved), turn at their path ends, and
    // run back from where they stood.
    void GuardsStandNervous();
    void GuardsTurnAtPathEnd();
    void GuardsRunBack();

    // The name of the reaction of a mission index ("Level" + index + 1).
    static std::string ReactionName(int levelNum);

    static void Reflect(engine::TypeBuilder<LevelAIScript>& t);

    // The steps `method` names in the record of the mission the method belongs to.
    void React(const std::string& method);

  private:
    // Every armed man turns to the player and shoots; the muzzle loop starts a second later.
    // `rifles` empty: each man's own numbered rifle comes up.
    void OpenFire(const std::vector<int>& rifles) override;
    // Hides the fire button: the reaction has made the mission lost.
    void HideFireButton() override;
    // The banner's text, set in red.
    void Banner(const char* text) override;
};

}  // namespace game
