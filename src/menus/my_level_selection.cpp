/*
 * Runs the mission list: colours and locks the buttons by progress, offers rifle upgrade advice,
 * shows promotion pictures and starts the chosen mission. Progress lives in the preferences, where
 * level_complete is both the number of missions cleared and the zero-based index of the next one.
 * Browsing stores a 1-based number in level_num, and gameplay overwrites it with a zero-based
 * index before loading, so the two must not be mixed. Awake corrects the stored progress before
 * Start reads it. Several methods reach the menu through MainMenu::instance, which must exist by
 * then.
 */
#include "menus/my_level_selection.h"

#include "bridges/ad_calls.h"
#include "core/anim_names.h"
#include "core/scene_names.h"
#include "core/stored_keys.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_listener.h"
#include "engine/platform/prefs.h"
#include "engine/render/render_settings.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/random.h"
#include "engine/runtime/statics.h"
#include "engine/runtime/transform.h"
#include "engine/ui/selectable.h"
#include "menus/animated_text.h"
#include "menus/main_menu.h"
#include "menus/upgradation_of_guns.h"
#include "menus/upgrade_advice.h"
#include "mission/loading_progress.h"
#include "mission/loading_screen.h"

#include <algorithm>

namespace game {

ENGINE_REGISTER_COMPONENT(MyLevelSelection)
engine::Ref<MyLevelSelection> MyLevelSelection::instance;
ENGINE_STATIC_FIELD(MyLevelSelection, instance);

namespace {
// Mission indices run from 0 to 36, so kLastMission is one less than the count.
constexpr int kMissions = 37;
constexpr int kLastMission = kMissions - 1;
constexpr float kScrollDelay = 0.05f;
constexpr float kPromoCloseDelay = 2;
}  // namespace

// The Invoke calls in this class pass "SetScrollBar" and "off_for_Above_fun" as strings, matching
// names listed here. Keep them in step when renaming a method.
void MyLevelSelection::Reflect(engine::TypeBuilder<MyLevelSelection>& t) {
    t.Field("cleared_color", &MyLevelSelection::cleared_color)
        .Field("locked_color", &MyLevelSelection::locked_color)
        .Field("mission_toplay_color", &MyLevelSelection::mission_toplay_color)
        .Field("white_color", &MyLevelSelection::white_color)
        .Field("Levels", &MyLevelSelection::Levels)
        .Field("LevelButtonsToBeAnimate", &MyLevelSelection::LevelButtonsToBeAnimate)
        .Field("MissionDes", &MyLevelSelection::MissionDes)
        .Field("RecommendationPanel", &MyLevelSelection::RecommendationPanel)
        .Field("RecText", &MyLevelSelection::RecText)
        .Field("HighlightedScope", &MyLevelSelection::HighlightedScope)
        .Field("HighlightedMuzzle", &MyLevelSelection::HighlightedMuzzle)
        .Field("HighlightedMagazine", &MyLevelSelection::HighlightedMagazine)
        .Field("HighlightedAmmo", &MyLevelSelection::HighlightedAmmo)
        .Field("RecommendationButton", &MyLevelSelection::RecommendationButton)
        .Field("LeftButton", &MyLevelSelection::LeftButton)
        .Field("RightButton", &MyLevelSelection::RightButton)
        .Field("ScrollBarOfLevels", &MyLevelSelection::ScrollBarOfLevels)
        .Field("LoadingCamera", &MyLevelSelection::LoadingCamera)
        .Field("main_canvas", &MyLevelSelection::main_canvas)
        .Field("loading_canvas", &MyLevelSelection::loading_canvas)
        .Field("lvl_selct_ads", &MyLevelSelection::lvl_selct_ads)
        .Field("count", &MyLevelSelection::count)
        .Field("flag", &MyLevelSelection::flag)
        .Field("_scene_index", &MyLevelSelection::_scene_index)
        .Field("_loading_percentage", &MyLevelSelection::_loading_percentage)
        .Field("_loading_bar", &MyLevelSelection::_loading_bar)
        .Method("set_level_number", &MyLevelSelection::set_level_number)
        .Method("LevelAnimate", &MyLevelSelection::LevelAnimate)
        .Method("gameplay", &MyLevelSelection::gameplay)
        .Method("RecClose", &MyLevelSelection::RecClose)
        .Method("RecOpen", &MyLevelSelection::RecOpen)
        .Method("GoToUpgrade", &MyLevelSelection::GoToUpgrade)
        .Method("show_ad_lvlsec_fun", &MyLevelSelection::show_ad_lvlsec_fun)
        .Method("off_for_Above_fun", &MyLevelSelection::off_for_Above_fun)
        .Method("close_ad_lvlsec", &MyLevelSelection::close_ad_lvlsec)
        .Method("SetScrollBar", &MyLevelSelection::SetScrollBar)
        .Method("_start_loading", &MyLevelSelection::_start_loading);
}

// Both arguments count from zero. With levelComplete 3, missions 0 to 2 are cleared, 3 is the one
// to play and 4 onwards are locked.
MyLevelSelection::MissionState MyLevelSelection::StateOf(int missionIndex, int levelComplete) {
    if (missionIndex < levelComplete) return MissionState::Cleared;
    if (missionIndex == levelComplete) return MissionState::ToPlay;
    return MissionState::Locked;
}

// Maps progress to a scroll position in fixed steps with inclusive upper bounds: 16 gives 0.33, 17
// gives 0.5, and 36 gives 1. Moving buttons around in the list means adjusting these values by
// hand.
float MyLevelSelection::ScrollValueFor(int levelComplete) {
    if (levelComplete <= 5) return 0;
    if (levelComplete <= 10) return 0.13f;
    if (levelComplete <= 16) return 0.33f;
    if (levelComplete <= 23) return 0.5f;
    if (levelComplete <= 30) return 0.68f;
    if (levelComplete <= 35) return 0.87f;
    return 1;
}

// The inner clamp limits progress to 0..36, and the outer one keeps the shown mission at or below
// it. With progress 4, shown mission 7 starts 4 and shown mission 2 starts 2. The inner clamp also
// keeps the upper bound from going below zero, which std::clamp requires.
int MyLevelSelection::MissionToStart(int shownIndex, int levelComplete) {
    return std::clamp(shownIndex, 0, std::clamp(levelComplete, 0, kLastMission));
}

// Clearing the last mission can leave the progress at 37, for which StateOf would mark no mission
// as the one to play. Stepping back to 36 keeps the last mission current.
void MyLevelSelection::Awake() {
    if (engine::Prefs::GetInt(keys::level_complete) == kMissions)
        engine::Prefs::SetInt(keys::level_complete, kLastMission);
}

void MyLevelSelection::Start() {
    instance = this;
    Invoke("SetScrollBar", kScrollDelay);
    const int levelComplete = engine::Prefs::GetInt(keys::level_complete);
    if (engine::Prefs::GetInt(keys::Tutorial_lvl1) == 0) {
        // The menu is leaving for the tutorial mission: a browse number stored now would reach it.
        engine::Prefs::SetInt(keys::level_num, 0);
        engine::Prefs::SetInt(keys::level_num1, 0);
        // Calls HighlightButton and not set_level_number, which would store 1 over the zero just
        // written.
        HighlightButton(1);
    } else if (engine::Prefs::GetInt(keys::user) != 0) {
        // Buttons are numbered from 1 here: with progress 4, this stores 5 and highlights the
        // button at index 4.
        set_level_number(levelComplete + 1);
    }
    for (auto& highlight : LevelButtonsToBeAnimate) {
        highlight->SetActive(true);
        if (auto* image = highlight->GetComponent<engine::Image>()) image->color = white_color;
    }
    // A button's position in Levels is its mission index, so the order of that list decides what
    // is locked. Entries without an image or a button component are skipped.
    for (size_t c = 0; c < Levels.size(); ++c) {
        const MissionState state = StateOf(static_cast<int>(c), levelComplete);
        if (auto* image = Levels[c]->GetComponent<engine::Image>())
            image->color = state == MissionState::Cleared ? cleared_color
                           : state == MissionState::ToPlay ? mission_toplay_color
                                                           : locked_color;
        // Cleared missions stay pressable so they can be replayed. MissionToStart applies the same
        // limit again when the mission starts.
        if (auto* button = Levels[c]->GetComponent<engine::Button>())
            button->SetInteractable(state != MissionState::Locked);
    }
    if (engine::Prefs::GetInt(keys::gun) == 0) Recommend();
}

// Prepares the advice but keeps the panel closed; RecOpen shows it later. With no advice to give,
// it returns before touching the text, the highlights or the button.
void MyLevelSelection::Recommend() {
    const advice::Recommendation rec =
        advice::StartUp(advice::StoredLevels(), engine::Prefs::GetInt(keys::level_complete));
    if (rec.text.empty()) return;
    RecommendationPanel->SetActive(false);
    RecText->SetText(rec.text);
    for (const advice::Part part : rec.highlights) {
        switch (part) {
            case advice::Part::Scope: HighlightedScope->SetActive(true); break;
            case advice::Part::Muzzle: HighlightedMuzzle->SetActive(true); break;
            case advice::Part::Magazine: HighlightedMagazine->SetActive(true); break;
            case advice::Part::Ammo: HighlightedAmmo->SetActive(true); break;
        }
    }
    // Unlike the panel and the highlights, this button may be left unassigned.
    if (RecommendationButton) RecommendationButton->SetActive(true);
}

// Both arrows are hidden again on each frame, so showing one from elsewhere does not last.
void MyLevelSelection::Update() {
    LeftButton->SetActive(false);
    RightButton->SetActive(false);
}

// Stores the 1-based browse number; gameplay does not read it back but works out its own index
// from the description on show.
void MyLevelSelection::set_level_number(int n) {
    engine::Prefs::SetInt(keys::level_num, n);
    flag = false;
    HighlightButton(n);
}

// Sets the animator flag on the button at n - 1 and clears it on the others, so n = 3 animates
// index 2. An n outside the list clears them all.
void MyLevelSelection::HighlightButton(int n) {
    for (size_t i = 0; i < LevelButtonsToBeAnimate.size(); ++i)
        if (auto* animator = LevelButtonsToBeAnimate[i]->GetComponent<engine::Animator>())
            animator->SetBool(params::kWork, static_cast<int>(i) == n - 1);
}

// Takes a 1-based number like HighlightButton, but switches whole objects on and off instead of
// animator flags, so the other highlights disappear.
void MyLevelSelection::LevelAnimate(int a) {
    for (size_t i = 0; i < LevelButtonsToBeAnimate.size(); ++i)
        LevelButtonsToBeAnimate[i]->SetActive(static_cast<int>(i) == a - 1);
}

void MyLevelSelection::SetScrollBar() {
    ScrollBarOfLevels->SetValue(ScrollValueFor(engine::Prefs::GetInt(keys::level_complete)));
}

// Hides the top bar even when there are no pictures. The drawn index stays in count, because
// off_for_Above_fun needs it two seconds later to find the same picture.
void MyLevelSelection::show_ad_lvlsec_fun() {
    MainMenu::instance->Top_Bar->SetActive(false);
    if (lvl_selct_ads.empty()) return;
    count = engine::Random::Range(0, static_cast<int>(lvl_selct_ads.size()));
    for (size_t i = 0; i < lvl_selct_ads.size(); ++i) lvl_selct_ads[i]->SetActive(static_cast<int>(i) == count);
    Invoke("off_for_Above_fun", kPromoCloseDelay);
}

void MyLevelSelection::off_for_Above_fun() {
    // count is a reflected field and this method is called by name, so the index is checked again
    // before use. Child 1 of the picture is then switched on; a picture without that child is left
    // alone.
    if (count < 0 || count >= static_cast<int>(lvl_selct_ads.size())) return;
    if (engine::Transform* close = lvl_selct_ads[static_cast<size_t>(count)]->transform()->GetChild(1))
        close->gameObject()->SetActive(true);
}

void MyLevelSelection::close_ad_lvlsec() {
    // Hides the whole list and not just the picture at count, so it works whatever count holds.
    for (auto& picture : lvl_selct_ads) picture->SetActive(false);
}

void MyLevelSelection::RecClose() {
    RecommendationPanel->SetActive(false);
}

void MyLevelSelection::RecOpen() {
    RecommendationPanel->SetActive(true);
}

// Replays the advised upgrade path as if the player had pressed the buttons: open the page, reset
// it, then for each step open the part's tab and press right. The steps are worked out afresh from
// the stored levels, not taken from what Recommend displayed.
void MyLevelSelection::GoToUpgrade() {
    RecommendationPanel->SetActive(false);
    MainMenu& menu = *MainMenu::instance;
    auto* upgrade = gameObject()->GetComponent<UpgradationOfGuns>();
    if (!upgrade) throw engine::MissingReference(gameObject()->Describe() + " has no part-upgrade page");
    const std::vector<advice::ShortcutStep> steps =
        advice::Shortcut(advice::StoredLevels(), engine::Prefs::GetInt(keys::level_complete));
    // With nothing to advise, the level page stays open and only the recommendation panel has been
    // closed.
    if (steps.empty()) return;
    // The upgrade page opens over the level page with the starter rifle on show, and back returns.
    menu.Guns->SetActive(true);
    upgrade->UpgradeButtonWork();
    menu.LevelSelection->SetActive(false);
    menu.BackString = "LevelUpgradation";
    // Must come before the loop: the presses are relative moves, so they reach the advised item
    // only from a known starting position.
    upgrade->ResetBrowse();
    for (const advice::ShortcutStep& step : steps) {
        if (!upgrade->Guns.empty()) upgrade->Guns[0]->SetActive(true);
        switch (step.part) {
            case advice::Part::Scope: upgrade->ScopeOpen(); break;
            case advice::Part::Muzzle: upgrade->MuzzleOpen(); break;
            case advice::Part::Magazine: upgrade->MagazineOpen(); break;
            case advice::Part::Ammo: upgrade->AmmoOpen(); break;
        }
        // A step with rightPresses 2 calls Right twice; with 0 the part's page stays where it
        // opened.
        for (int i = 0; i < step.rightPresses; ++i) upgrade->Right();
    }
}

// Settles which mission to play, stores it, swaps the menu for the loading view and then starts
// the load. The mission must be stored before the load, since the gameplay scene gets it from the
// preferences.
void MyLevelSelection::gameplay() {
    ads::RequestNativeInterstitial();
    engine::RenderSettings::Current().fog = false;
    MainMenu::instance->promo_ban_fun_hide();
    MainMenu::instance->Top_Bar->SetActive(false);

    // Whatever the player's standing, the mission started is the one shown and never a locked one:
    // the 1-based number of browsing must not reach the gameplay scene.
    const int levelComplete = engine::Prefs::GetInt(keys::level_complete);
    const bool returning = engine::Prefs::GetInt(keys::user) == 1;
    const bool tutorialDone = engine::Prefs::GetInt(keys::Tutorial_lvl1) != 0;
    int mission = 0;
    // A player who is neither returning nor past the tutorial gets mission 0, whatever description
    // is on show.
    if (returning || tutorialDone) {
        AnimatedText* description = MissionDes->GetComponent<AnimatedText>();
        // The index of the description on show picks the mission. Without an AnimatedText
        // component the current progress is used, which is the next mission to play.
        mission = MissionToStart(description ? description->stringIndex : levelComplete, levelComplete);
    }
    engine::Prefs::SetInt(keys::level_num, mission);
    engine::Prefs::SetInt(keys::level_num1, mission);

    LoadingCamera->SetActive(true);
    main_canvas->SetActive(false);
    loading_canvas->SetActive(true);
    // Silences the listener alone and leaves the stored setting, so the player's choice is still
    // there to be read. The exact comparison works because the sound button stores exactly 1.
    if (engine::Prefs::GetFloat(keys::sound) == 1.0f) engine::AudioListener::volume = 0;

    // Ends coroutines started on this component, such as a load from _start_loading, before the
    // new load begins.
    StopAllCoroutines();
    _scene_index = names::kMyLevelsSceneIndex;
    LoadBehindLoadingScreen(_scene_index);
}

// Loads whatever index _scene_index holds at the time, reporting progress to the bar and the
// percentage text. gameplay sets that field just before its own load.
void MyLevelSelection::_start_loading() {
    StartCoroutine(LoadSceneWithProgress(_scene_index, _loading_bar, _loading_percentage, false));
}

}  // namespace game
