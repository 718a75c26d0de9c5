#pragma once
// An engine with the animation module over a temporary content folder, for the anim tests.
#include "engine/runtime/engine.h"
#include "engine/runtime/game_object.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace anim_test {

class AnimWorld : public ::testing::Test {
  protected:
    AnimWorld();
    ~AnimWorld() override;
    void Write(const std::string& relative, const std::string& text);
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->RunFrame();
    }
    std::filesystem::path content;
    std::unique_ptr<engine::Engine> engine;
};

}  // namespace anim_test
