/*
 * Sets up a mission's briefing and hands over to play when the panel is closed. Awake hides the
 * play controls, creates the level object and moves the player to its vantage point; Start fills
 * in the texts, types two of them out and schedules mission_init_work. briefing_panel_off then
 * swaps the cameras, starts the rifle's animation and calls into the level object, so it relies on
 * Awake having made one. The promotion methods show one image picked in Start, and the pressed
 * flags decide which scene loads once it is hidden.
 */
#include "mission/mission_briefing_script.h"

#include "bridges/ad_calls.h"
#include "core/anim_names.h"
#include "core/scene_names.h"
#include "core/stored_keys.h"
#include "core/tags.h"
#include "engine/anim/animation.h"
#include "engine/input/look_pad.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "engine/render/camera.h"
#include "engine/runtime/random.h"
#include "engine/runtime/scene_manager.h"
#include "engine/runtime/statics.h"
#include "engine/ui/slider.h"
#include "mission/level_scripts_link.h"
#include "mission/loading_screen.h"
#include "mission/mission_initial_work.h"
#include "mission/mission_record.h"

#include <cstdio>

namespace game {

ENGINE_REGISTER_COMPONENT(mission_briefing_script)
engine::Ref<mission_briefing_script> mission_briefing_script::instance;
ENGINE_STATIC_FIELD(mission_briefing_script, instance);

namespace {

constexpr float kFreezeDelay = 2;
constexpr const char* kMissionHeading = "任务 ";

// Two stored indices are in use: level_num picks the target text and tells the first mission
// apart, while level_num1 picks the level object, the heading number and both briefing texts.
int LevelNum() {
    return engine::Prefs::GetInt(keys::level_num);
}
int LevelNum1() {
    return engine::Prefs::GetInt(keys::level_num1);
}

// The element of a per-mission table, with a clear message when the scene gave too few.
template <class T>
const T& PerMission(const std::vector<T>& table, int index, const char* field) {
    // An empty table fails for every index, 0 included.
    if (index < 0 || index >= static_cast<int>(table.size())) {
        throw engine::MissingReference(std::string("mission_briefing_script.") + field +
                                       " has no entry " + std::to_string(index) + " (it holds " +
                                       std::to_string(table.size()) + ")");
    }
    return table[static_cast<size_t>(index)];
}

engine::Text& TextOf(const engine::Ref<engine::GameObject>& go) {
    engine::Text* text = go->GetComponent<engine::Text>();
    if (!text) throw engine::MissingReference("'" + go->name() + "' has no text");
    return *text;
}

void SetLookPadLocked(const engine::Ref<engine::GameObject>& pad, bool locked) {
    engine::LookPad* look = pad->GetComponent<engine::LookPad>();
    if (!look) throw engine::MissingReference("'" + pad->name() + "' carries no look pad");
    look->SetLocked(locked);
}

// Length in bytes of the UTF-8 character that starts with `lead`.
size_t CharLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    // For example 0xE4, the first byte of "任", shifts down to 0xE, so that character takes 3
    // bytes.
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;  // a stray continuation byte stands alone
}

// Returns at least one byte while k is inside the string, which keeps the loops that add its size
// moving forward. A character cut off by the end of the text gives the bytes that remain.
std::string CharAt(const std::string& s, size_t k) {
    return s.substr(k, std::min(CharLength(static_cast<unsigned char>(s[k])), s.size() - k));
}

}  // namespace

// Splits a text into the pieces TypeWriter appends one by one. Each character of a coloured run
// gets its own complete tag pair, so half a tag is never on screen. "A<color=#FF0000>BC</color>"
// gives "A", "<color=#FF0000>B</color>", "<color=#FF0000>C</color>" and an empty step.
std::vector<std::string> mission_briefing_script::TypeWriterSteps(const std::string& full) {
    // An opening colour tag: "<color=" (7), a 7-character colour such as "#FF0000", and ">".
    constexpr size_t kColourAt = 7, kColourLength = 7, kOpenTagLength = 15;
    constexpr size_t kCloseTagLength = 8;  // "</color>"
    std::vector<std::string> steps;
    size_t k = 0;
    while (k < full.size()) {
        if (full[k] != '<') {
            std::string ch = CharAt(full, k);
            k += ch.size();
            steps.push_back(std::move(ch));
        } else if (k + 1 >= full.size() || full[k + 1] != 'c') {
            // Any other '<' is dropped and costs an empty step, a wait with nothing added. What
            // follows is typed as plain text: "<b>" gives "", "b" and ">".
            steps.emplace_back();
            k += 1;
        } else {
            // The search begins behind the opening tag, and a text too short to hold a whole
            // opening tag counts as unclosed.
            const size_t close = k + kOpenTagLength <= full.size()
                                     ? full.find('<', k + kOpenTagLength)
                                     : std::string::npos;
            if (close == std::string::npos) break;  // an unclosed run is dropped with the rest
            const std::string colour = full.substr(k + kColourAt, kColourLength);
            for (size_t i = k + kOpenTagLength; i < close;) {
                const std::string ch = CharAt(full, i);
                i += ch.size();
                steps.push_back("<color=" + colour + ">" + ch + "</color>");
            }
            steps.emplace_back();
            // A coloured run must hold no other tag, because the next '<' is taken as the start of
            // "</color>" and eight bytes are skipped from there.
            k = close + kCloseTagLength;
        }
    }
    return steps;
}

engine::Coroutine mission_briefing_script::TypeWriter(engine::Ref<engine::Text> target) {
    // The steps come from the text the target already holds, so it has to be split before it is
    // cleared.
    const std::vector<std::string> steps = TypeWriterSteps(target->text);
    target->SetText("");
    for (const std::string& step : steps) {
        target->text += step;
        co_await engine::WaitForSeconds(waitTime);
    }
}

void mission_briefing_script::Awake() {
    instance = this;
    // A mission may draw its briefing camera shifted across the screen.
    const MissionRecord* record = MissionRecord::Current();
    // An offset of 0 means no shift and leaves the camera's rectangle alone.
    if (record && record->briefingCameraX != 0) {
        engine::Camera* camera = enemy_focus_camera->GetComponent<engine::Camera>();
        if (!camera)
            throw engine::MissingReference("the briefing camera '" + enemy_focus_camera->name() +
                                           "' has no camera");
        camera->rect = {record->briefingCameraX, 0, 1, 1};
    }
    // Stays true until briefing_panel_off has got through its setup.
    briefing_bool = true;
    fps_camera->SetActive(false);
    SliderButton->SetActive(false);
    ZoomSlider->SetActive(false);
    pause_btn->SetActive(false);
    SetLookPadLocked(look_touch_pad, true);

    const int layout = LevelNum1();
    mylevel = engine::Instantiate(PerMission(Levels, layout, "Levels"));

    // A template without its vantage point leaves the player where the scene put it.
    try {
        // The throw stays inside this try, so a missing child ends as a log line and Awake still
        // finishes.
        engine::Transform* spot = mylevel->transform()->GetChild(names::kVantagePointChild);
        if (!spot) throw engine::MissingReference("no vantage point");
        engine::Transform& rig = *player->transform();
        rig.SetPosition(spot->position());
        rig.SetEulerAngles(spot->eulerAngles());
    } catch (const std::exception& e) {
        engine::LogDebug("the player stays where the scene put it: {}", e.what());
    }
}

void mission_briefing_script::Start() {
    const int layout = LevelNum1();
    char number[16];
    // Missions are numbered from 1 with two digits: layout 0 gives "01" and layout 11 gives "12".
    std::snprintf(number, sizeof number, "%02d", layout + 1);
    TextOf(mission_number_text).SetText(std::string(kMissionHeading) + number);

    TextOf(mission_short_briefing)
        .SetText(PerMission(short_briefing_strings, layout, "short_briefing_strings"));
    TextOf(mission_detail_briefing)
        .SetText(PerMission(detail_briefing_strings, layout, "detail_briefing_strings"));
    TextOf(TargetText).SetText(PerMission(Texts_target, LevelNum(), "Texts_target"));
    TargetText->SetActive(true);

    text_short_desp = mission_short_briefing->GetComponent<engine::Text>();
    text_long_desp = mission_detail_briefing->GetComponent<engine::Text>();
    // The full texts must be set before this point, since TypeWriter reads them back from its
    // target.
    if (text_short_desp) StartCoroutine(TypeWriter(text_short_desp));
    if (text_long_desp) StartCoroutine(TypeWriter(text_long_desp));

    // Goes ahead only if the panel is still open by then; briefing_panel_off cancels it.
    Invoke("mission_init_work", kFreezeDelay);
    // Picked once and kept, so that showing and hiding act on the same image.
    cross_promo_init_val = engine::Random::Range(0, static_cast<int>(cross_promo_init_imgs.size()));
    ads::HideBanner();
}

// Ends the briefing and starts play. The checks for the slider, the look pad, the rifle animation
// and the level script all come before briefing_bool is cleared, so a failure in one of them
// leaves it true.
void mission_briefing_script::briefing_panel_off() {
    const int user = engine::Prefs::GetInt(keys::user);
    briefing_panel->SetActive(false);
    if (user == 1) pause_btn->SetActive(true);

    fps_camera->SetActive(true);
    enemy_focus_camera->SetActive(false);
    GunViewCamera->SetActive(true);

    engine::Slider* slider = ZoomSlider->GetComponent<engine::Slider>();
    if (!slider)
        throw engine::MissingReference("the zoom slider '" + ZoomSlider->name() +
                                       "' has no slider");
    // Only level_num 0 with user 0 takes the other branch, where the slider stays hidden and the
    // look pad stays locked, as Awake left them.
    if (LevelNum() != 0 || user != 0) {
        ZoomSlider->SetActive(true);
        slider->SetInteractable(true);
        SetLookPadLocked(look_touch_pad, false);
    } else {
        slider->SetInteractable(true);  // the tutorial shows it and unlocks the look pad
    }

    const char* rifleTag = engine::Prefs::GetInt(keys::gun) == 0 ? tags::kGunUsed2 : tags::kGunUsed;
    engine::GameObject* rifle = engine::GameObject::FindWithTag(rifleTag);
    engine::Animation* animation = rifle ? rifle->GetComponent<engine::Animation>() : nullptr;
    if (!animation)
        throw engine::MissingReference(std::string("no rifle animation on an object tagged ") +
                                       rifleTag);
    animation->Play(clips::kStartGunAnimation);

    mission_initial_work* level = mylevel->GetComponent<mission_initial_work>();
    if (!level)
        throw engine::MissingReference("the level object '" + mylevel->name() +
                                       "' has no mission_initial_work");
    level->indicator_work_fun();

    gun_cross_hair_bool = true;

    // The coach is for user 0 with Tutorial_lvl1 still at 0; without a registered link the mission
    // starts with no coach.
    if (user == 0 && engine::Prefs::GetInt(keys::Tutorial_lvl1) == 0) {
        if (const LevelScriptsLink* scripts = LevelScriptsLink::Get())
            scripts->EnableCoach(*gameObject());
    }

    briefing_bool = false;
    // The cancel has to come with the redo. If the panel closed after 0.5 s, a call left pending
    // would run 1.5 s later and disable the objects that were just enabled.
    CancelInvoke("mission_init_work");
    mission_init_work_redo();
}

void mission_briefing_script::mission_init_work() {
    mission_initial_work::instance->disableNewObjects();
}

// Runs on every close of the panel, even one that comes before mission_init_work had its turn, so
// enableNewObjects can be called with no disableNewObjects before it.
void mission_briefing_script::mission_init_work_redo() {
    mission_initial_work::instance->enableNewObjects();
}

void mission_briefing_script::promo_init_fun_show() {
    PerMission(cross_promo_init_imgs, cross_promo_init_val, "cross_promo_init_imgs")
        ->SetActive(true);
}

void mission_briefing_script::promo_init_fun_show_last_level_home() {
    promo_init_fun_show();
    // Set after the image is shown, so a failed lookup leaves the flag as it was.
    // promo_init_fun_hide reads it later; the restart and next variants work the same way.
    home_promo_pressed = true;
}

void mission_briefing_script::promo_init_fun_show_last_level_restart() {
    promo_init_fun_show();
    restart_promo_pressed = true;
}

void mission_briefing_script::promo_init_fun_show_last_level_next() {
    promo_init_fun_show();
    next_promo_pressed = true;
}

// The index comes from the caller and is separate from cross_promo_init_val, which picks the
// image.
void mission_briefing_script::promo_init_open_link(int val) {
    const std::string& link = PerMission(cross_promo_init_links, val, "cross_promo_init_links");
    // The platform layer has no link opener yet; the request is recorded on the log.
    engine::LogInfo("opening the promotion link {}", link);
}

// Closes the image first, then makes the scene change that the flags ask for. With no flag set, as
// after promo_init_fun_show alone, the current scene simply goes on.
void mission_briefing_script::promo_init_fun_hide() {
    PerMission(cross_promo_init_imgs, cross_promo_init_val, "cross_promo_init_imgs")
        ->SetActive(false);
    if (home_promo_pressed) LoadBehindLoadingScreen(names::kMenuSceneIndex);
    // A restart loads its scene directly, while home and next both go to the menu scene behind the
    // loading screen.
    if (restart_promo_pressed) engine::SceneManager::LoadScene(names::kMyLevelsScene);
    if (next_promo_pressed) LoadBehindLoadingScreen(names::kMenuSceneIndex);
}

}  // namespace game
