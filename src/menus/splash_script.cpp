/*
 * Start schedules MyFun2 by name, as registered in Reflect, and that call loads the menu scene.
 */
#include "menus/splash_script.h"

#include "core/scene_names.h"
#include "engine/runtime/scene_manager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SplashScript)

void SplashScript::Start() {
    Invoke("MyFun2", 2);
}

void SplashScript::MyFun2() {
    engine::SceneManager::LoadScene(names::kMenuScene);
}

}  // namespace game
