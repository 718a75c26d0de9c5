/*
 * Asks advice::Icons each frame for a layout based on the equipped rifle, the level progress and
 * the stored part levels, then applies it icon by icon. Without a layout the icons keep their last
 * state.
 */
#include "menus/icon_handler.h"

#include "core/stored_keys.h"
#include "engine/platform/prefs.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/transform.h"
#include "menus/armoury_display.h"
#include "menus/upgrade_advice.h"

namespace game {

ENGINE_REGISTER_COMPONENT(IconHandler)

namespace {

void Mark(engine::GameObject& icon, int child, const std::optional<bool>& shown) {
    // An empty value leaves the marker as it is, while false hides it.
    if (!shown) return;
    if (engine::Transform* marker = icon.transform()->GetChild(child))
        marker->gameObject()->SetActive(*shown);
}

}  // namespace

void IconHandler::Update() {
    const std::optional<advice::IconLayout> layout =
        advice::Icons(engine::Prefs::GetInt(keys::gun), engine::Prefs::GetInt(keys::level_complete),
                      advice::StoredLevels());
    if (!layout) return;
    // This order pairs each icon with its entry in the layout's arrays, so it must match theirs.
    const std::array<engine::Ref<engine::GameObject>*, 4> icons = {&ZoomIcon, &MagazineIcon,
                                                                   &RangeIcon, &DamageIcon};
    const std::array<engine::Ref<engine::Transform>*, 4> slots = {&Pos1, &Pos2, &Pos3, &Pos4};
    for (size_t i = 0; i < icons.size(); ++i) {
        if (!layout->touched[i]) continue;
        engine::GameObject& icon = **icons[i];
        const advice::IconState& state = layout->icons[i];
        icon.SetActive(state.shown);
        if (!state.shown) continue;
        // Slots count from 1, so slot 3 is Pos3 at index 2; any other number leaves the icon where
        // it is.
        if (state.slot >= 1 && state.slot <= 4)
            armoury::PlaceAt(icon, **slots[static_cast<size_t>(state.slot - 1)]);
        Mark(icon, 1, state.marker1);
        Mark(icon, 2, state.marker2);
    }
}

}  // namespace game
