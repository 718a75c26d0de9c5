/*
 * Registers the component and defines the shared handle that Awake fills.
 */
#include "menus/ui_manager.h"

#include "engine/runtime/statics.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UiManager)
engine::Ref<UiManager> UiManager::Instance;
ENGINE_STATIC_FIELD(UiManager, Instance);

}  // namespace game
