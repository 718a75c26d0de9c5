#pragma once
// A gameplay scene cut down to what the mission set-up touches: the controller with its briefing,
// the player rig, the cameras, the heads-up display and one level template with two people, run
// headless frame by frame over a temporary content folder and an in-memory store.
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/game_object.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace mission_setup_test {

class SetupTest : public ::testing::Test {
  protected:
    SetupTest();
    ~SetupTest() override;

    void WriteFile(const std::string& relative, const std::string& text);
    // Writes the level template and the scene (with `controllerExtra` appended to the fields of
    // mission_briefing_script), starts a fresh engine and loads the scene.
    void LoadGameplay(const std::string& controllerExtra = "");
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->RunFrame();
    }
    // Runs frames until `seconds` of game time have passed since the scene loaded.
    void RunUntil(double seconds);
    double Now() const;

  public:
    // An object by path from its root, active or not.
    static engine::GameObject* Find(const std::string& path);
    static bool Active(const std::string& path) { return Find(path)->activeSelf(); }

  protected:
    std::filesystem::path content;
    std::unique_ptr<engine::Engine> engine;
};

}  // namespace mission_setup_test
