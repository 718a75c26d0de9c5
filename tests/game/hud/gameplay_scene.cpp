/*
 * Runs the real mission scene without a window, so that tests can look at it as a player's session
 * would leave it. Load builds everything anew from cleared settings and static fields, and the
 * other methods work on the scene it leaves active. It therefore has to come first, and calling it
 * again replaces the engine.
 */
#include "gameplay_scene.h"

#include "../scene_path.h"

#include "app/look_steering.h"
#include "app/modules.h"
#include "app/options.h"
#include "core/scene_names.h"
#include "core/stored_keys.h"
#include "engine/physics/collider.h"
#include "engine/platform/prefs.h"
#include "engine/window/screen.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/scene.h"
#include "engine/runtime/scene_manager.h"
#include "engine/runtime/statics.h"
#include "engine/runtime/transform.h"

#include <stdexcept>

namespace hud_test {

GameplayScene::~GameplayScene() {
    // The engine goes before the screen size is put back, so it never sees the change.
    engine.reset();
    engine::Screen::SetSize(1280, 720);
}

void GameplayScene::Load(int mission, int screenWidth, int screenHeight) {
    // The old engine is destroyed first, so whatever its teardown writes is wiped by the resets
    // that follow.
    engine.reset();
    engine::Screen::SetSize(screenWidth, screenHeight);
    engine::PrefsStore::ResetToInMemory();
    engine::StaticFields::Instance().ResetAll();
    // Written after the reset, which would erase them, and before the scene is loaded.
    for (const char* key : {game::keys::user, game::keys::Tutorial, game::keys::Tutorial_lvl1,
                            game::keys::Tutorial_lvl2, game::keys::Tutorial_lvl3})
        engine::Prefs::SetInt(key, 1);
    engine::Prefs::SetInt(game::keys::level_num, mission);
    engine::Prefs::SetInt(game::keys::level_num1, mission);
    engine::Prefs::SetInt(game::keys::level_complete, mission);
    engine = std::make_unique<engine::Engine>(
        engine::EngineConfig{.contentDir = KESTRUNE_SOURCE_CONTENT_DIR, .headless = true});
    app::Options options;
    options.headless = true;
    app::InstallModules(*engine, options, nullptr);
    engine->scenes().LoadNow(game::names::kMyLevelsSceneIndex);
    Frames(2);
}

// Turns the view step by step, with a frame after each, until the steering reports that it has met
// the head. After 600 tries the test fails. The assertions leave this helper only, so the caller
// carries on after a failure.
void GameplayScene::AimAtHead(const std::string& person) {
    engine::GameObject* found = engine::GameObject::Find(person);
    ASSERT_NE(found, nullptr) << "no active " << person;
    engine::Collider* head = app::AimCollider(*found, true);
    ASSERT_NE(head, nullptr) << person << " has no head collider";
    app::LookSteering steering;
    for (int frame = 0; frame < 600; ++frame) {
        if (steering.Step(*head)) return;
        Frames(1);
    }
    FAIL() << "the view never met " << person << "'s head";
}

engine::GameObject* GameplayScene::Find(const std::string& path) {
    if (engine::GameObject* found = game_tests::ObjectAtPath(path)) return found;
    // The failure is recorded and then thrown, because a fatal assertion cannot be used in a
    // function that returns a value. Callers never receive null.
    ADD_FAILURE() << "no object " << path;
    throw std::runtime_error("no object " + path);
}

}  // namespace hud_test
