#pragma once
// The loading screen of a scene: a panel with a bar and a percentage that covers the scene while
// the next one loads behind it, held back until the bar is full. Scene changes that should show
// progress go through LoadBehindLoadingScreen.
#include "engine/runtime/component.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace game {

class _loading_screen : public engine::Behaviour {
    ENGINE_COMPONENT(_loading_screen, engine::Behaviour)
  public:
    static engine::Ref<_loading_screen> instance;
    int _scene_index = 0;
    engine::Ref<engine::Text> _loading_percentage;
    engine::Ref<engine::Image> _loading_bar;
    engine::Ref<engine::GameObject> loading_panel;  // shown while loading

    void Awake() override;
    void _start_loading();

    static void Reflect(engine::TypeBuilder<_loading_screen>& t) {
        t.Field("_scene_index", &_loading_screen::_scene_index)
            .Field("_loading_percentage", &_loading_screen::_loading_percentage)
            .Field("_loading_bar", &_loading_screen::_loading_bar)
            .Field("loading_panel", &_loading_screen::loading_panel)
            .Method("_start_loading", &_loading_screen::_start_loading);
    }
};

// Loads a scene behind this scene's loading screen, or at once when the scene has none.
void LoadBehindLoadingScreen(int buildIndex);

}  // namespace game
