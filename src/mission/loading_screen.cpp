/*
 * Sends a scene change through the current loading screen, or loads directly when none can show
 * it. Awake publishes the screen, and LoadBehindLoadingScreen must set its index before starting
 * the load.
 */
#include "mission/loading_screen.h"

#include "engine/runtime/game_object.h"
#include "engine/runtime/scene_manager.h"
#include "engine/runtime/statics.h"
#include "mission/loading_progress.h"

namespace game {

ENGINE_REGISTER_COMPONENT(_loading_screen)
engine::Ref<_loading_screen> _loading_screen::instance;
ENGINE_STATIC_FIELD(_loading_screen, instance);

void _loading_screen::Awake() {
    instance = this;
}

void _loading_screen::_start_loading() {
    loading_panel->SetActive(true);
    // Ends a load routine still running here, so that two never drive the same bar.
    StopAllCoroutines();
    StartCoroutine(LoadSceneWithProgress(_scene_index, _loading_bar, _loading_percentage, true));
}

void LoadBehindLoadingScreen(int buildIndex) {
    _loading_screen* screen = _loading_screen::instance.Get();
    if (!screen || !screen->isActiveAndEnabled()) {
        engine::SceneManager::LoadScene(buildIndex);
        return;
    }
    screen->_scene_index = buildIndex;
    screen->_start_loading();
}

}  // namespace game
