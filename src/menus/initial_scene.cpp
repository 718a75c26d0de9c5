/*
 * Waits 0.5 s through Invoke, whose text must match the name registered in Reflect, then loads the
 * splash.
 */
#include "menus/initial_scene.h"

#include "core/scene_names.h"
#include "engine/runtime/scene_manager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(initial_scene)

void initial_scene::Start() {
    Invoke("loaddd", 0.5f);
}

void initial_scene::loaddd() {
    engine::SceneManager::LoadScene(names::kSplashSceneIndex);
}

}  // namespace game
