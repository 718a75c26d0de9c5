#pragma once
// The level selection's four part icons (zoom, magazine, range, damage): each frame they are
// placed in their slots and marked for the equipped rifle and the mission to play next.
#include "engine/runtime/component.h"

namespace game {

class IconHandler : public engine::Behaviour {
    ENGINE_COMPONENT(IconHandler, engine::Behaviour)
  public:
    // Child 1 and child 2 of each icon are its two markers.
    engine::Ref<engine::GameObject> ZoomIcon;
    engine::Ref<engine::GameObject> MagazineIcon;
    engine::Ref<engine::GameObject> RangeIcon;
    engine::Ref<engine::GameObject> DamageIcon;
    engine::Ref<engine::Transform> Pos1;
    engine::Ref<engine::Transform> Pos2;
    engine::Ref<engine::Transform> Pos3;
    engine::Ref<engine::Transform> Pos4;

    void Update() override;

    static void Reflect(engine::TypeBuilder<IconHandler>& t) {
        t.Field("ZoomIcon", &IconHandler::ZoomIcon)
            .Field("MagazineIcon", &IconHandler::MagazineIcon)
            .Field("RangeIcon", &IconHandler::RangeIcon)
            .Field("DamageIcon", &IconHandler::DamageIcon)
            .Field("Pos1", &IconHandler::Pos1)
            .Field("Pos2", &IconHandler::Pos2)
            .Field("Pos3", &IconHandler::Pos3)
            .Field("Pos4", &IconHandler::Pos4);
    }
};

}  // namespace game
