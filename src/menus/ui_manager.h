#pragma once
// The scene's UI root; it only registers itself.
#include "engine/runtime/component.h"

namespace game {

class UiManager : public engine::Behaviour {
    ENGINE_COMPONENT(UiManager, engine::Behaviour)
  public:
    static engine::Ref<UiManager> Instance;
    void Awake() override { Instance = this; }
    static void Reflect(engine::TypeBuilder<UiManager>&) {}
};

}  // namespace game
