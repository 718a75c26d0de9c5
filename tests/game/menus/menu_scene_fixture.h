/*
 * Starts a real engine on the menu scene and lets a test advance it frame by frame. Stored values,
 * input and the after-mission flag are all set before the scene loads, so its scripts find them
 * when they start. Tests then call the menu's own methods and read the outcome from objects or
 * stored values. Opening again replaces the engine, which ends all earlier object references, but
 * keeps the stored values.
 */
#pragma once
// The menu scene as the game ships it (content/scenes/menu_scene.json), opened by a player with
// given stored values; its objects are found by path, active or not.
#include "core/scene_names.h"
#include "core/stored_keys.h"
#include "engine/input/input_module.h"
#include "engine/input/input_system.h"
#include "engine/platform/analytics.h"
#include "engine/platform/prefs.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/scene.h"
#include "engine/runtime/scene_manager.h"
#include "engine/runtime/statics.h"
#include "engine/runtime/transform.h"
#include "menus/main_menu.h"
#include "menus/my_level_selection.h"
#include "mission/game_stat.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

using engine::Prefs;
namespace keys = game::keys;

class MenuScene : public ::testing::Test {
  protected:
    // These stores are shared by the whole process, so each test has to clear what the one before
    // it left behind.
    MenuScene() {
        engine::PrefsStore::ResetToInMemory();
        engine::AnalyticsLog::ResetToInMemory();
        engine::StaticFields::Instance().ResetAll();
    }

    // A player who finished the tutorial, with these stored values, opening the menu.
    void Open(const std::map<std::string, int>& ints = {}, int dummyStats = 0) {
        std::map<std::string, int> all = {
            {keys::user, 1}, {keys::Tutorial_lvl1, 1}, {keys::user_first_time, 1}};
        // Assignment lets a test override the defaults: {user, 0} replaces the 1 above.
        for (const auto& [key, value] : ints) all[key] = value;
        for (const auto& [key, value] : all) Prefs::SetInt(key, value);
        // Destroys the old engine first; the assignment below would otherwise build the new one
        // while the old still exists.
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>(
            engine::EngineConfig{.contentDir = KESTRUNE_CONTENT_DIR});
        engine::InputSystem::Current().Reset();
        engine_->AddModule(std::make_unique<engine::InputModule>(engine::Bindings{}));
        source_ = engine::InputSystem::NewSource();
        game::GameStat::DummyStats = dummyStats;
        engine_->scenes().LoadNow(game::names::kMenuSceneIndex);
        Frames(2);
    }
    ~MenuScene() override { engine_.reset(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->RunFrame();
    }
    // Holds the key for one frame and then releases it, under the same source, so it counts as a
    // single press.
    void Escape() {
        auto& input = engine::InputSystem::Current();
        input.SetVirtualKey(engine::KeyCode::Escape, source_, true);
        Frames(1);
        input.SetVirtualKey(engine::KeyCode::Escape, source_, false);
        Frames(2);
    }
    // The object at a path from a root, active or not.
    static engine::GameObject& Find(const std::string& path) {
        const size_t slash = path.find('/');
        const std::string root = path.substr(0, slash);
        for (engine::GameObject* r : engine::SceneManager::GetActiveScene().roots()) {
            if (r->name() != root) continue;
            if (slash == std::string::npos) return *r;
            // Transform paths start below the root, so "Menu Canvas/Quit Panel" searches that root
            // for "Quit Panel".
            if (engine::Transform* t = r->transform()->Find(path.substr(slash + 1)))
                return *t->gameObject();
        }
        // Throwing makes a mistyped path fail by name and not pass as a hidden object in Shown.
        throw std::runtime_error("no object " + path);
    }
    // False also when the object is active under a hidden parent.
    static bool Shown(const std::string& path) { return Find(path).activeInHierarchy(); }
    game::MainMenu& menu() const { return *game::MainMenu::instance; }
    game::MyLevelSelection& levels() const { return *game::MyLevelSelection::instance; }

    std::unique_ptr<engine::Engine> engine_;
    int source_ = 0;
};
