/*
 * Copies the position and rotation of the stand point chosen by the stored mission index onto the
 * player.
 */
#include "mission/set_position_of_player.h"

#include "core/stored_keys.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SetPositionOfPlayer)

void SetPositionOfPlayer::Start() {
    const int level = engine::Prefs::GetInt(keys::level_num);
    // With 3 stand points, 0 to 2 pass; -1 or 3 is logged and the player stays put.
    if (level < 0 || level >= static_cast<int>(LevelPositions.size())) {
        engine::LogError(
            "SetPositionOfPlayer on '{}': no stand point for mission index {} (LevelPositions has "
            "{})",
            name(), level, LevelPositions.size());
        return;
    }
    const engine::Transform& spot = *LevelPositions[level];
    engine::Transform& rig = *player->transform();
    rig.SetPosition(spot.position());
    rig.SetEulerAngles(spot.eulerAngles());
}

}  // namespace game
