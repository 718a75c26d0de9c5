#pragma once
// The gun shop page, so far the part the menu's way to the missions needs: it shows the equipped
// rifle, and Equip stores the shown rifle and opens the level selection. Buying, browsing and the
// stat bars belong to the shop's own work.
#include "engine/runtime/component.h"

#include <vector>

namespace game {

class GunSelection : public engine::Behaviour {
    ENGINE_COMPONENT(GunSelection, engine::Behaviour)
  public:
    static engine::Ref<GunSelection> instance;
    std::vector<engine::Ref<engine::GameObject>> Guns;  // the seven rifles on the turntable
    int active_gun_val = 0;

    void Awake() override;
    void Start() override;
    void start_changed();
    void Equip();
    void SetScrollBar();

    static void Reflect(engine::TypeBuilder<GunSelection>& t) {
        t.Field("Guns", &GunSelection::Guns)
            .Field("active_gun_val", &GunSelection::active_gun_val)
            .Method("start_changed", &GunSelection::start_changed)
            .Method("Equip", &GunSelection::Equip)
            .Method("SetScrollBar", &GunSelection::SetScrollBar);
    }
};

}  // namespace game
