#pragma once
// A small gameplay world for the level reaction script, standing in for the missions whose
// content does not exist yet: the scene controller with the outcome, "Levels" with the reaction
// script (disabled), its warning banner and the fire button, the player's position as armed men
// see it, and a level object whose people ride paths along the street.
#include "characters/level_ai_script.h"
#include "engine/runtime/component.h"
#include "engine/runtime/engine.h"
#include "mission/game_stat.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Animator;
class SplineFollower;
class Text;
}  // namespace engine

namespace level_ai_test {

// Stands in for a per-level script that the reaction asks to play its animation.
class DoAnimationProbe : public engine::Behaviour {
    ENGINE_COMPONENT(DoAnimationProbe, engine::Behaviour)
  public:
    int calls = 0;
    void DoAnimation() { ++calls; }
    static void Reflect(engine::TypeBuilder<DoAnimationProbe>& t) {
        t.Method("DoAnimation", &DoAnimationProbe::DoAnimation);
    }
};

struct LevelShape {
    int people = 3;
    // Paths active when the mission starts (the rest wait to be started).
    std::vector<int> activePaths = {0};
};

class LevelAIWorld : public ::testing::Test {
  protected:
    LevelAIWorld();
    ~LevelAIWorld() override;

    // Stores the mission (and "user"), builds the scene and runs its first frame.
    void Build(int levelNum, int user = 1, LevelShape shape = {});
    // What the rifle does on a shot that gives the position away: enable the script and, in the
    // first three missions, call their reaction.
    void Miss();
    void Frames(int n);
    void Seconds(double s);
    double Now() const;

    engine::Animator* AnimatorOf(int person) const;
    bool Param(int person, const char* param) const;
    bool PathActive(int path) const;
    engine::SplineFollower* Follower(int path) const;
    bool Wounded(int person) const;
    std::string BannerText() const;
    bool BannerRed() const;
    bool FailMarkerShown() const;
    bool FailPanelShown() const;
    int FailuresShown() const { return outcome->counter; }
    // An armed man with his rifle and its firing marker, the rifle's flash hidden.
    engine::GameObject* ArmedMan(const std::string& name, int rifleNumber);

    std::filesystem::path content;
    std::unique_ptr<engine::Engine> engine;
    game::GameStat* outcome = nullptr;
    engine::GameObject* failPanel = nullptr;
    engine::GameObject* levels = nullptr;
    game::LevelAIScript* script = nullptr;
    engine::GameObject* banner = nullptr;
    engine::Text* bannerText = nullptr;
    engine::GameObject* failMarker = nullptr;
    engine::GameObject* fireButton = nullptr;
    engine::GameObject* playerCube = nullptr;
    engine::GameObject* level = nullptr;
    engine::GameObject* characters = nullptr;
    engine::GameObject* paths = nullptr;
    std::vector<engine::GameObject*> people;
    int levelNum = 0;
};

// Creates an object under `parent` (a root when null).
engine::GameObject* Child(engine::GameObject* parent, const std::string& name, bool active = true);

}  // namespace level_ai_test
