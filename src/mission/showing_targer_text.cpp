/*
 * Picks one string from Texts by the stored mission index and puts it in TargetText; an index
 * outside the list is logged and the component keeps its text.
 */
#include "mission/showing_targer_text.h"

#include "core/stored_keys.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ShowingTargerText)

void ShowingTargerText::Start() {
    const int level = engine::Prefs::GetInt(keys::level_num);
    if (level < 0 || level >= static_cast<int>(Texts.size())) {
        engine::LogError(
            "ShowingTargerText on '{}': no target text for mission index {} (Texts has {})", name(),
            level, Texts.size());
        return;
    }
    TargetText->SetText(Texts[level]);
}

}  // namespace game
