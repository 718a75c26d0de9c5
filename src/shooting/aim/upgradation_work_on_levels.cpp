/*
 * Start reads the stored tutorial stages, rifle and scope level, has RangeFor turn them into a
 * slider maximum and a red dot choice, lowers the maximum to the mission's own limit, and applies
 * both. RangeFor depends on its arguments alone, so the table can be checked without a scene. The
 * rest registers fields, many of them generated from the header's part lists.
 */
#include "shooting/aim/upgradation_work_on_levels.h"

#include "core/stored_keys.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "engine/ui/slider.h"
#include "mission/mission_record.h"

#include <algorithm>

namespace game {

ENGINE_REGISTER_COMPONENT(UpgradationWorkOnLevels)

std::optional<UpgradationWorkOnLevels::ZoomRange> UpgradationWorkOnLevels::RangeFor(
    int tutorial1, int tutorial2, int tutorial3, int rifle, int scopeLevel) {
    // Until the third stage is done the rifle and scope are ignored: stages 0,0,0 give 1, then
    // 1,0,0 gives 2 and 1,1,0 gives 3, all without the red dot.
    if (tutorial3 == 0) {
        if (tutorial1 == 0) return ZoomRange{1, false};
        if (tutorial1 == 1 && tutorial2 == 0) return ZoomRange{2, false};
        if (tutorial1 == 1 && tutorial2 == 1) return ZoomRange{3, false};
        return std::nullopt;
    }
    if (tutorial3 != 1) return std::nullopt;
    // Scope level matters only for rifle 0, where levels 0 and 1 both give 3; rifles 1 and 2 have
    // fixed ranges.
    switch (rifle) {
        case 0:
            if (scopeLevel == 0 || scopeLevel == 1) return ZoomRange{3, true};
            if (scopeLevel == 2) return ZoomRange{4, true};
            if (scopeLevel == 3) return ZoomRange{5, true};
            return std::nullopt;
        case 1:
            return ZoomRange{5, true};
        case 2:
            return ZoomRange{7, true};
        default:
            return std::nullopt;
    }
}

void UpgradationWorkOnLevels::Start() {
    Invoke("BulletCountWork", kBulletCountDelay);
    using engine::Prefs;
    const std::optional<ZoomRange> range =
        RangeFor(Prefs::GetInt(keys::Tutorial_lvl1), Prefs::GetInt(keys::Tutorial_lvl2),
                 Prefs::GetInt(keys::Tutorial_lvl3), Prefs::GetInt(keys::gun),
                 Prefs::GetInt(keys::GunScope1));
    // An unlisted combination leaves both the slider and the red dot as the scene set them.
    if (!range) return;
    engine::GameObject* sliderObject = ZoomSlider.Get();
    engine::Slider* slider = sliderObject ? sliderObject->GetComponent<engine::Slider>() : nullptr;
    // A mission with a zoom limit of its own caps what the rifle would give.
    const MissionRecord* record = MissionRecord::Current();
    int maximum = range->sliderMaximum;
    // The limit can only lower the range, and 0 means none: with rifle 2 giving 7, a zoomMax of 4
    // yields 4, while 10 leaves 7.
    if (record && record->zoomMax > 0) maximum = std::min(maximum, record->zoomMax);
    if (slider)
        slider->SetMaxValue(static_cast<float>(maximum));
    else
        engine::LogWarn("UpgradationWorkOnLevels: no zoom slider; its maximum stays unset");
    if (range->redDot)
        if (engine::GameObject* dot = RedDot.Get()) dot->SetActive(true);
}

void UpgradationWorkOnLevels::Reflect(engine::TypeBuilder<UpgradationWorkOnLevels>& t) {
    t.Field("ZoomSlider", &UpgradationWorkOnLevels::ZoomSlider)
        .Field("RedDot", &UpgradationWorkOnLevels::RedDot)
        .Field("Guns", &UpgradationWorkOnLevels::Guns)
        .Field("Scr", &UpgradationWorkOnLevels::Scr);
// Registers each part under its own name. The header declares the fields from the same lists, so a
// name added there gets both its field and its registration.
#define GAME_PART_REFLECT(name) t.Field(#name, &UpgradationWorkOnLevels::name);
    GAME_UPGRADATION_PARTS(GAME_PART_REFLECT)
    GAME_UPGRADATION_PART_LISTS(GAME_PART_REFLECT)
#undef GAME_PART_REFLECT
    t.Method("BulletCountWork", &UpgradationWorkOnLevels::BulletCountWork);
}

}  // namespace game
