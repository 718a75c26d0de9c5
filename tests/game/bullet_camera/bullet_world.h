#pragma once
// A headless world for the bullet camera: the scene controller with the target count and the
// level's ambient sound, the rifle view, the aim marker at the hit point, and a level object
// whose people stand frozen beside paths that wait to be started. The round is the real bullet
// template of the game's content.
#include "engine/runtime/engine.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/math.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace game {
class bullet_follow_action;
class EnemyCounter;
class Gun;
}  // namespace game

namespace bullet_camera_test {

class BulletWorld : public ::testing::Test {
  protected:
    BulletWorld();
    ~BulletWorld() override;

    // Stores the mission and rifle and builds the scene: `people` characters and as many paths.
    void Build(int levelNum, int people = 4, int rifle = 0);
    // The decisive round, fired from the origin at the aim marker placed at `marker`.
    game::bullet_follow_action* Fire(engine::Vector3 marker);
    // A person under "Characters" whose collider the round can strike.
    engine::GameObject* Target(const std::string& tag, bool head, engine::Vector3 at, int hp = 100);
    void Frames(int n);
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

    engine::GameObject* Person(int i) const;
    engine::GameObject* Path(int i) const;
    bool Running(int person, const char* param = "Run") const;
    bool AnimatorOn(int person) const;

    std::filesystem::path content;
    std::unique_ptr<engine::Engine> engine;
    engine::GameObject* tavrin = nullptr;
    game::EnemyCounter* counter = nullptr;
    engine::GameObject* gunView = nullptr;
    engine::GameObject* marker = nullptr;
    engine::GameObject* characters = nullptr;
    engine::GameObject* paths = nullptr;
    engine::GameObject* bullet = nullptr;
};

}  // namespace bullet_camera_test
