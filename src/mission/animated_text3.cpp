/*
 * Rebuilds the statement list from the mission records on each enable, then shows the one at the
 * stored mission index.
 */
#include "mission/animated_text3.h"

#include "core/stored_keys.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "mission/mission_record.h"

namespace game {

ENGINE_REGISTER_COMPONENT(AnimatedText3)

std::vector<std::string> AnimatedText3::MissionStatements() {
    std::vector<std::string> out;
    const int missions = MissionRecord::Count();
    for (int i = 0; i < missions; ++i)
        if (const MissionRecord* record = MissionRecord::Of(i)) out.push_back(record->statement);
    return out;
}

void AnimatedText3::OnEnable() {
    // Replaces any list set in the scene, and must come before the range check, which uses its
    // size.
    MissionStateMent = MissionStatements();
    const int level = engine::Prefs::GetInt(keys::level_num);
    if (level < 0 || level >= static_cast<int>(MissionStateMent.size())) {
        engine::LogError("AnimatedText3 on '{}': no statement for mission index {}", name(), level);
        return;
    }
    // Looked up only after the index has passed, so a bad index leaves text_desp as it was.
    text_desp = mission_briefing->GetComponent<engine::Text>();
    text_desp->SetText(MissionStateMent[level]);
}

}  // namespace game
