/*
 * Fills the mission text, its heading and the rifle picture when the component is enabled, and
 * renews text and heading on mission_heading. Both paths put the statement into TextArea first and
 * then start TypeOut, which receives just that text object and the wait time. The handle
 * typewriter_ lets a new run stop the previous one.
 */
#include "menus/animated_text.h"

#include "core/stored_keys.h"
#include "core/tags.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/statics.h"
#include "menus/typewriter.h"
#include "mission/animated_text3.h"

namespace game {

ENGINE_REGISTER_COMPONENT(AnimatedText)
engine::Ref<AnimatedText> AnimatedText::ani;
ENGINE_STATIC_FIELD(AnimatedText, ani);

namespace {

constexpr const char* kHeading = "任务 ";
constexpr const char* kHeadingOfTaggedText = "任务  ";

engine::Text& TextOn(const engine::Ref<engine::GameObject>& go) {
    engine::Text* text = go->GetComponent<engine::Text>();
    if (!text) throw engine::MissingReference(go->Describe() + " has no text");
    return *text;
}

}  // namespace

// An index out of range is logged and leaves TextArea as it was.
void AnimatedText::ShowStatement(int index) {
    if (index < 0 || index >= static_cast<int>(MissionStateMent.size())) {
        engine::LogError("AnimatedText on '{}': no statement for mission index {}", name(), index);
        return;
    }
    TextArea->SetText(MissionStateMent[static_cast<size_t>(index)]);
}

void AnimatedText::StartTypewriter() {
    if (typewriter_) StopCoroutine(typewriter_);
    typewriter_ = StartCoroutine(TypeOut(TextArea, waitTime));
}

void AnimatedText::OnEnable() {
    // The same statements the briefing's description shows.
    MissionStateMent = AnimatedText3::MissionStatements();
    ani = this;
    const bool returning = engine::Prefs::GetInt(keys::user) != 0;
    const bool tutorialDone = engine::Prefs::GetInt(keys::Tutorial_lvl1) != 0;
    // With no stored user but a finished tutorial neither branch runs: stringIndex keeps its value
    // and the heading stays untouched.
    if (returning) {
        stringIndex = engine::Prefs::GetInt(keys::level_complete);
    } else if (!tutorialDone) {
        engine::Prefs::SetInt(keys::level_num, 0);
        engine::Prefs::SetInt(keys::level_num1, 0);
        stringIndex = 0;
    }
    ShowStatement(stringIndex);
    StartTypewriter();

    const int gun = engine::Prefs::GetInt(keys::gun);
    // A gun number beyond the list switches every picture off.
    for (size_t i = 0; i < guns_img.size(); ++i) guns_img[i]->SetActive(static_cast<int>(i) == gun);

    if (returning) {
        TextOn(mission_number).SetText(kHeading + std::to_string(engine::Prefs::GetInt(keys::level_complete) + 1));
    } else if (!tutorialDone) {
        engine::Prefs::SetInt(keys::level_num, 0);
        engine::Prefs::SetInt(keys::level_num1, 0);
        // level_num was just set to 0, so this heading ends in 1. A missing object or text is
        // skipped here, where TextOn would throw.
        if (engine::GameObject* tagged = engine::GameObject::FindWithTag(tags::kMissionText))
            if (auto* text = tagged->GetComponent<engine::Text>())
                text->SetText(kHeadingOfTaggedText + std::to_string(engine::Prefs::GetInt(keys::level_num) + 1));
    }
}

void AnimatedText::mission_heading(int val) {
    // Counted from 1 here: 3 gives heading 3 and stringIndex 2. The statement follows val instead.
    const int levelNum = engine::Prefs::GetInt(keys::level_num);
    TextOn(mission_number).SetText(kHeading + std::to_string(levelNum));
    stringIndex = levelNum - 1;
    if (typewriter_) StopCoroutine(typewriter_);
    // Cleared first, so an out-of-range val doesn't leave the previous mission's statement
    // standing.
    TextArea->SetText("");
    ShowStatement(val);
    StartTypewriter();
}

}  // namespace game
