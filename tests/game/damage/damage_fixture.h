#pragma once
// A headless world for damage and death: an engine with physics over a temporary content folder
// holding a dead-body template whose bones mirror the person's, stored settings in memory, and
// builders for people and shots.
#include "shooting/ballistics/sniper_bullet.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/game_object.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace damage_test {

class DamageTest : public ::testing::Test {
  protected:
    DamageTest();
    ~DamageTest() override;

    // A new engine over the content written so far.
    void Fresh();
    void WriteFile(const std::string& relative, const std::string& text);
    void Frames(int n);
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

    // A person standing at (5, 0, 3) turned 90 degrees, with a bent bone tree
    // Hips/Spine/Head and Hips/LeftUpperLeg, and a body capsule on the root.
    engine::GameObject* Person(const std::string& name = "Person");
    // Fires a round of `damage` from `from` at the world point `at`; it strikes in the next frame.
    game::SniperBullet* ShootAt(engine::Vector3 at, int damage,
                                  engine::Vector3 from = {5, 1.2f, -20});

    std::filesystem::path content;
    std::unique_ptr<engine::Engine> engine;
};

// The template's dead body: the same bones, laid flat, plus a pool that the person lacks.
inline constexpr const char* kDeadBodyTemplate = "dead_body";
inline constexpr const char* kDeadBodyClone = "Dead Body(Clone)";

}  // namespace damage_test
