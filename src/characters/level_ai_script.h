#pragma once
// How a mission reacts once the player has given the position away: the target flees, armed men
// turn and open fire, a hostage is killed, a banner says what went wrong. It sits disabled on
// "Levels"; the rifle enables it on a shot that alarms the level. Its first enabling schedules the
// mission's reaction ("Level" + mission number, 0.01 s later, from the fourth mission on) and the
// warning banner (0.5 s later); later enablings change nothing. The rifle calls Level1 ... Level3
// itself on every miss in the first three missions.
#include "engine/runtime/component.h"

#include <string>

namespace game {

class LevelAIScript : public engine::Behaviour {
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
    void Level1();
    void Level2();
    void Level3();
    void Level4();
    void Level5();
    void Level6();
    void Level6_2();
    void Level7();
    void Level7_2();
    void Level8();
    void Level9();
    void Level9_2();
    void Level10();
    void Level11();
    void Level12();
    void Level13();
    void Level13_2();
    void Level13_3();
    void Level14();
    void Level14_2();
    void Level15();
    void Level16();
    void Level17();
    void Level18();
    void Level19();
    void Level20();
    void Level21();
    void Level22();
    void Level23();
    void Level24();
    void Level25();
    void Level26();
    void Level27();
    void Level28();
    void Level29();
    void Level30();
    void Level32();
    void Level33();

    // The name of the reaction of a mission index ("Level" + index + 1).
    static std::string ReactionName(int levelNum);

    static void Reflect(engine::TypeBuilder<LevelAIScript>& t);

  private:
    // Every armed man turns to the player and shoots; the muzzle loop starts a second later.
    void OpenFire(bool numberedRifles);
    // Hides the fire button: the reaction has made the mission lost.
    void HideFireButton();
    // The banner's text, set in red.
    void Banner(const char* text);
};

}  // namespace game
