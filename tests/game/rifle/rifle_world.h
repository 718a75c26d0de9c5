#pragma once
// A small gameplay world for the rifle: the scene controller with the outcome and the target
// count, the reaction script's object, the player rig with its look controller and view camera,
// the rifle with its heads-up display, and people placed on the view's line of fire.
#include "engine/physics/collider.h"
#include "engine/runtime/component.h"
#include "engine/runtime/engine.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "mission/enemy_counter.h"
#include "mission/game_stat.h"
#include "shooting/damage/damage_manager.h"
#include "shooting/rifle/gun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace rifle_test {

// Stand-ins for the look controller and the level reaction script, registered under their names
// unless the game already has them.
class LookControllerProbe : public engine::Behaviour {
    ENGINE_COMPONENT(LookControllerProbe, engine::Behaviour)
  public:
    float sensitivityX = 15, sensitivityY = 15, sensitivityXMult = 1, sensitivityYMult = 1;
    float delayMouse = 3, stunY = 0;
    bool Noise = false;
    engine::Vector3 rotationDif{0, 0, 0}, direction{0, 0, 0}, localCameraRotationOffset{0, 0, 0};
    std::vector<bool> hideGunCalls;
    void HideGun(bool visible) { hideGunCalls.push_back(visible); }
    static void Reflect(engine::TypeBuilder<LookControllerProbe>& t);
};

class LevelReactionProbe : public engine::Behaviour {
    ENGINE_COMPONENT(LevelReactionProbe, engine::Behaviour)
  public:
    std::vector<std::string> calls;
    void Level1() { calls.push_back("Level1"); }
    void Level2() { calls.push_back("Level2"); }
    void Level3() { calls.push_back("Level3"); }
    static void Reflect(engine::TypeBuilder<LevelReactionProbe>& t);
};

class RifleWorld : public ::testing::Test {
  protected:
    RifleWorld();
    ~RifleWorld() override;

    // Stores the mission and rifle, builds the scene and runs until the rifle may fire.
    void Build(int levelNum, int rifle = 0, int magazineLevel = 0, bool withAnimation = false);
    // A person (or thing) straight ahead of the view at `distance`, with one collider.
    engine::GameObject* Place(const std::string& name, const std::string& tag,
                              engine::ColliderKind kind, float distance, int hp = -1);
    void Frames(int n);
    void Seconds(float s);
    // Objects in the scene with exactly this name.
    int Count(const std::string& name) const;

    std::filesystem::path content;
    std::unique_ptr<engine::Engine> engine;
    engine::GameObject* tavrin = nullptr;
    game::GameStat* outcome = nullptr;
    game::EnemyCounter* counter = nullptr;
    engine::Behaviour* reaction = nullptr;  // on "Levels", disabled at start
    engine::GameObject* rig = nullptr;
    engine::Behaviour* look = nullptr;
    engine::GameObject* view = nullptr;  // "FPSCamera"
    engine::Camera* camera = nullptr;
    engine::GameObject* rifleObject = nullptr;
    game::Gun* gun = nullptr;
    engine::GameObject* fireButton = nullptr;
    engine::GameObject* sliderObject = nullptr;
    engine::Slider* slider = nullptr;
    engine::GameObject* touchCanvas = nullptr;
    engine::GameObject* scope = nullptr;
    engine::Text* rangeText = nullptr;
    engine::GameObject* marker = nullptr;  // the aim marker, tagged "love"
    engine::GameObject* headshotBanner = nullptr;
    engine::GameObject* stealthButton = nullptr;
    std::vector<engine::GameObject*> bulletIcons;
    engine::GameObject* characters = nullptr;  // of the level object
    engine::GameObject* paths = nullptr;       // "Paths Run", two paths
    engine::GameObject* targetText = nullptr;
    engine::GameObject* targetPicture = nullptr;
};

// A field of a component, read by name (the stand-ins and the real classes share the names).
float FloatField(const engine::Component& c, const char* field);
bool BoolField(const engine::Component& c, const char* field);
bool AnimatorBool(engine::GameObject* person, const char* param);
bool AnimatorEnabled(engine::GameObject* person);

}  // namespace rifle_test
