#pragma once
// A headless engine for the player's hands: input fed as the touch layer feeds it (named axes,
// buttons and keys held by a script source), an in-memory store, and helpers to build small rigs.
#include "engine/window/key_code.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/game_object.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace aim_test {

class AimWorld : public ::testing::Test {
  protected:
    AimWorld();
    ~AimWorld() override;

    void WriteFile(const std::string& relative, const std::string& text);
    void Frames(int n);
    // Frames of 1/60 s real time.
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }

    void Axis(const char* name, float value);
    void Button(const char* name, bool held);
    void Key(engine::KeyCode key, bool held);

    static engine::GameObject* Child(engine::GameObject* parent, const std::string& name,
                                     bool active = true);

    std::filesystem::path content;
    std::unique_ptr<engine::Engine> engine;
    int source = 0;
};

}  // namespace aim_test
