/*
 * Gives each test its own engine with input, physics and animation, running on a temporary content
 * directory. Scripted axes, buttons and keys all go in under one input source, and the frames run
 * afterwards let the game see them. Preferences, static fields and input are shared by the whole
 * process, so they are reset around each test.
 */
#include "aim_world.h"
#include "../mission_records.h"

#include "engine/anim/animation_module.h"
#include "engine/input/input_module.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/prefs.h"
#include "engine/window/screen.h"
#include "engine/runtime/statics.h"
#include "engine/runtime/time.h"
#include "engine/ui/event_system.h"

#include <cstdlib>
#include <fstream>

namespace aim_test {

AimWorld::AimWorld() {
    std::string pattern = (std::filesystem::temp_directory_path() / "aim-test-XXXXXX").string();
    // mkdtemp writes the final name over the X characters in place, so the string has to be
    // writable and `content` is taken only afterwards.
    if (!mkdtemp(pattern.data())) std::abort();
    game_tests::LinkMissionRecords(pattern);
    content = pattern;
    engine::Screen::SetSize(1280, 720);
    engine::PrefsStore::ResetToInMemory();
    // Clears what an earlier test left in static fields before the new engine is created.
    engine::StaticFields::Instance().ResetAll();
    engine = std::make_unique<engine::Engine>(engine::EngineConfig{.contentDir = content});
    engine->AddModule(std::make_unique<engine::InputModule>(engine::Bindings{}));
    engine->AddModule(std::make_unique<engine::PhysicsWorld>());
    engine->AddModule(std::make_unique<engine::AnimationModule>());
    engine::EventSystem::Current().CancelAll();
    source = engine::InputSystem::NewSource();
}

AimWorld::~AimWorld() {
    engine::EventSystem::Current().CancelAll();
    engine.reset();
    engine::InputSystem::Current().Reset();
    // The overload with an error code reports a failed removal without throwing, which a
    // destructor must not do.
    std::error_code ec;
    std::filesystem::remove_all(content, ec);
}

void AimWorld::WriteFile(const std::string& relative, const std::string& text) {
    const std::filesystem::path file = content / relative;
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the text is written out before a
    // test goes on.
    std::ofstream(file) << text;
}

void AimWorld::Frames(int n) {
    for (int i = 0; i < n; ++i) engine->RunFrame();
}

void AimWorld::Axis(const char* name, float value) {
    engine::InputSystem::Current().SetVirtualAxis(name, source, value);
}

void AimWorld::Button(const char* name, bool held) {
    engine::InputSystem::Current().SetVirtualButton(name, source, held);
}

void AimWorld::Key(engine::KeyCode key, bool held) {
    engine::InputSystem::Current().SetVirtualKey(key, source, held);
}

engine::GameObject* AimWorld::Child(engine::GameObject* parent, const std::string& name,
                                    bool active) {
    engine::GameObject* go = engine::GameObject::Create(name);
    // Set before any component is added, so a rig created inactive can be wired up completely and
    // switched on as the last step.
    go->SetActive(active);
    if (parent) go->transform()->SetParent(parent->transform(), false);
    return go;
}

}  // namespace aim_test
