/*
 * On each enable, copies the statement at the stored mission index into the text.
 */
#include "mission/animated_text2.h"

#include "core/stored_keys.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"

namespace game {

ENGINE_REGISTER_COMPONENT(AnimatedText2)

void AnimatedText2::OnEnable() {
    const int level = engine::Prefs::GetInt(keys::level_num);
    // Rejects an index outside the list before it is used; the text then keeps what it had.
    if (level < 0 || level >= static_cast<int>(MissionStateMent.size())) {
        engine::LogError(
            "AnimatedText2 on '{}': no statement for mission index {} (MissionStateMent has {})",
            name(), level, MissionStateMent.size());
        return;
    }
    text_short_desp->SetText(MissionStateMent[level]);
}

}  // namespace game
