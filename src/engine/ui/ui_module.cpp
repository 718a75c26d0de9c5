#include "engine/ui/ui_module.h"

#include "engine/render/draw_list_2d.h"
#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_tree.h"

namespace engine {

void UiModule::BeginFrame() { EventSystem::Current().Validate(); }

void UiModule::Render() {
    for (Selectable* s : Selectable::All()) s->ApplyTint();
    if (draw_) DrawUi(DrawList2D::Frame(), CollectUi());
}

void UiModule::SceneUnloading(Scene&) { EventSystem::Current().CancelAll(); }

}  // namespace engine
