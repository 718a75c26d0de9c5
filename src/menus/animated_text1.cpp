/*
 * Puts a mission's short description into text_short_desp and types it out, on enabling for the
 * mission found in the preferences and later for the index given to typewriter_of_heading. The
 * text must be set before TypeOut starts, since the coroutine is handed the text object and no
 * string.
 */
#include "menus/animated_text1.h"

#include "core/stored_keys.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "engine/runtime/statics.h"
#include "menus/typewriter.h"

namespace game {

ENGINE_REGISTER_COMPONENT(AnimatedText1)
engine::Ref<AnimatedText1> AnimatedText1::ani;
ENGINE_STATIC_FIELD(AnimatedText1, ani);

// A bad index is logged and the old text stays, which the callers then type out again.
void AnimatedText1::ShowDescription(int index) {
    if (index < 0 || index >= static_cast<int>(MissionStateMent.size())) {
        engine::LogError("AnimatedText1 on '{}': no short description for mission index {}", name(), index);
        return;
    }
    text_short_desp->SetText(MissionStateMent[static_cast<size_t>(index)]);
}

void AnimatedText1::StartTypewriter() {
    if (typewriter_) StopCoroutine(typewriter_);
    typewriter_ = StartCoroutine(TypeOut(text_short_desp, waitTime));
}

void AnimatedText1::OnEnable() {
    ani = this;
    if (engine::Prefs::GetInt(keys::user) != 0) {
        ShowDescription(engine::Prefs::GetInt(keys::level_complete));
    } else if (engine::Prefs::GetInt(keys::Tutorial_lvl1) == 0) {
        engine::Prefs::SetInt(keys::level_num, 0);
        engine::Prefs::SetInt(keys::level_num1, 0);
        ShowDescription(engine::Prefs::GetInt(keys::level_num));
    }
    // Also reached with no stored user and a finished tutorial, where the text already in the
    // object is typed.
    StartTypewriter();
}

void AnimatedText1::typewriter_of_heading(int val) {
    if (typewriter_) StopCoroutine(typewriter_);
    ShowDescription(val);
    StartTypewriter();
}

}  // namespace game
