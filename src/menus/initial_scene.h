#pragma once
// The first scene: hands over to the splash half a second after it starts.
#include "engine/runtime/component.h"

namespace game {

class initial_scene : public engine::Behaviour {
    ENGINE_COMPONENT(initial_scene, engine::Behaviour)
  public:
    void Start() override;
    void loaddd();

    static void Reflect(engine::TypeBuilder<initial_scene>& t) { t.Method("loaddd", &initial_scene::loaddd); }
};

}  // namespace game
