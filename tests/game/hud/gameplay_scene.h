#pragma once
// The generated gameplay scene, loaded headless with the program's modules for a returning
// player, on a screen of a chosen size; an in-memory store.
#include "engine/runtime/engine.h"
#include "engine/runtime/game_object.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace hud_test {

class GameplayScene : public ::testing::Test {
  protected:
    ~GameplayScene() override;

    void Load(int mission, int screenWidth = 1280, int screenHeight = 720);
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->RunFrame();
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    // Steers the look input, frame by frame, until the view's centre meets the person's head;
    // fails the test after ten seconds.
    void AimAtHead(const std::string& person);

  public:
    // An object by path from its root, active or not.
    static engine::GameObject* Find(const std::string& path);

  protected:
    std::unique_ptr<engine::Engine> engine;
};

}  // namespace hud_test
