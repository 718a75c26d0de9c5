/*
 * Runs the end of a mission attempt, from its outcome to leaving the scene. CompleteFun or one of
 * the FailFun methods fixes the outcome at once, hides the gun view and schedules, by method name,
 * a MyFun method that opens the panel after a delay. Delays and failure texts come from the
 * mission record or from a default table. OutcomeDecided guards both entries, so the first outcome
 * stands. From the panels the player retries, moves on, skips the mission or collects a doubled
 * reward; the ways to the menu set DummyStats before they load it.
 */
#include "mission/game_stat.h"

#include "bridges/ad_calls.h"
#include "bridges/ads_manager.h"
#include "core/coin_balance.h"

#include "core/scene_names.h"
#include "core/stored_keys.h"
#include "engine/audio/audio_listener.h"
#include "engine/platform/analytics.h"
#include "engine/platform/prefs.h"
#include "engine/runtime/scene.h"
#include "engine/runtime/scene_manager.h"
#include "engine/runtime/show.h"
#include "engine/runtime/statics.h"
#include "engine/runtime/time.h"
#include "engine/ui/canvas.h"
#include "mission/complete_mission_animated_score.h"
#include "mission/loading_screen.h"
#include "mission/mission_briefing_script.h"
#include "mission/mission_record.h"
#include "mission/shooting_link.h"

#include <map>
#include <string>

namespace game {

ENGINE_REGISTER_COMPONENT(GameStat)
engine::Ref<GameStat> GameStat::instance;
int GameStat::DummyStats = 0;
int GameStat::skip_level_val = 0;
ENGINE_STATIC_FIELD(GameStat, instance);
ENGINE_STATIC_FIELD(GameStat, DummyStats);
ENGINE_STATIC_FIELD(GameStat, skip_level_val);

namespace {

constexpr float kCompletePanelDelay = 2;
constexpr float kAdFunDelay = 1;
constexpr float kLeaveWithRewardDelay = 0.2f;
constexpr int kPanelSortingOrder = 101;
// Mission indexes count from 0, while analytics names use index + 1, so mission 36 is reported as
// 37.
constexpr int kLastMission = 36;
constexpr int kLastSkippableMission = 35;

constexpr const char* kVictory = "胜利!";

// What each failure shows when the mission has no record to say it (a damaged stored index).
const FailRoute& DefaultRoute(const std::string& operation) {
    // Built on the first call and kept for the program's life, which keeps the returned reference
    // valid.
    static const std::map<std::string, FailRoute> routes = {
        {"FailFun", {"你杀了一个无辜的人.", 4}},
        {"FailFun1", {"子弹用完了", 1}},
        {"FailFun2", {"你丢失了目标", 3}},
        {"FailFun3", {"你死了", 1}},
        {"FailFun4", {"人质被恐怖分子杀害了.", 0.1f}},
        {"FailFun5", {"炸弹被安放在大楼上.", 0.1f}},
    };
    // An operation name that is not in the table throws std::out_of_range, so a new failure needs
    // an entry here.
    return routes.at(operation);
}

const FailRoute& RouteOf(int levelNum, const std::string& operation) {
    const MissionRecord* record = MissionRecord::Of(levelNum);
    return record ? record->Fail(operation) : DefaultRoute(operation);
}

// The ad manager's reward pop-up, opened without a payment of its own, pays the outcome's rewards.
[[maybe_unused]] const bool kRewardsRegistered = [] {
    // Registration runs during static initialisation, so the lambdas look up GameStat::instance
    // only when a payment is made, not when they are stored.
    _ads_manager::SetKindPayment(ads::kCompleteReward,
                                 [] { GameStat::instance->AddCoinsToReward_complete_panel(); });
    _ads_manager::SetKindPayment(ads::kSkipReward,
                                 [] { GameStat::instance->skip_level_reward_return(); });
    return true;
}();

int LevelNum() {
    return engine::Prefs::GetInt(keys::level_num);
}

// Throws instead of returning null, so callers can use the result without a check.
engine::Canvas& CanvasOn(const engine::Ref<engine::GameObject>& go) {
    engine::Canvas* canvas = go->GetComponent<engine::Canvas>();
    if (!canvas) throw engine::MissingReference(go->Describe() + " has no canvas");
    return *canvas;
}

}  // namespace

// The first entry with exactly this name wins; an unlisted name, or a mission without a record,
// gets the general FailFun text.
std::string GameStat::InnocentKillMessage(int levelNum, const std::string& innocentName) {
    if (const MissionRecord* record = MissionRecord::Of(levelNum))
        for (const auto& [name, text] : record->innocentTexts)
            if (name == innocentName) return text;
    return RouteOf(levelNum, "FailFun").text;
}

std::string GameStat::LostTargetMessage(int levelNum) {
    return RouteOf(levelNum, "FailFun2").text;
}

void GameStat::Awake() {
    instance = this;
    // level_failed_complete slows time almost to a stop under its result screens, so a new scene
    // has to put the scale back to 1.
    engine::Time::SetTimeScale(1);
    engine::AudioListener::volume = 1;
}

void GameStat::Start() {
    a = 0;
    // Statics outlive a scene load, so the value left by the previous attempt is cleared here.
    // skip_level_val is left alone because it counts failures across retries.
    DummyStats = 0;
    flag = true;
    ads::ClearRewardedCompleteAd();
}

void GameStat::Update() {
    // A failure declared after the completion never shows.
    if (a == 1 && FailPanel->activeSelf()) FailPanel->SetActive(false);
    if (FailPanel->activeSelf() && StealthButton->activeSelf()) StealthButton->SetActive(false);
}

// Unassigned panels are skipped, and a panel that is active itself but sits under an inactive
// parent does not count as shown.
bool GameStat::PanelShown() const {
    for (const engine::Ref<engine::GameObject>* panel :
         {&PausePanel, &CompletePanel, &FailPanel, &RateUsPanel, &skip_level_panel, &reward_panel,
          &loading_panel})
        if (const engine::GameObject* p = panel->Get(); p && p->activeInHierarchy()) return true;
    return false;
}

// ---- completion -------------------------------------------------------------------------------

void GameStat::CompleteFun() {
    if (OutcomeDecided()) return;  // a failed attempt is not won by a later hit
    CheckPauseFlag = false;
    // From here on OutcomeDecided returns true, so a failure declared during the two seconds
    // before the panel opens is refused.
    a = 1;
    // A replayed mission does not advance progress.
    const int levelComplete = engine::Prefs::GetInt(keys::level_complete);
    // With progress at 5, winning mission 5 stores 6, while winning mission 3 again leaves 5.
    if (LevelNum() == levelComplete) engine::Prefs::SetInt(keys::level_complete, levelComplete + 1);
    Invoke("MyFun", kCompletePanelDelay);

    CompleteText->SetText(kVictory);
    engine::Show(GunView, false);
    engine::Show(Scope, false);
    engine::Show(FailPanel, false);
    const int user = engine::Prefs::GetInt(keys::user);
    // A stored value other than 0 or 1 leaves the button as it was.
    if (user == 1)
        engine::Show(home_btn, true);
    else if (user == 0)
        engine::Show(home_btn, false);
}

// Shared by a real win and a paid skip, so both send the same event; mission index 4 is sent as
// Level_Complete_5_v34 with the value 5.
void GameStat::SendCompletionEvent() {
    counter += 1;
    const int n = LevelNum() + 1;
    engine::Analytics::SendEvent("Level_Complete_" + std::to_string(n) + "_v34", "level_index", n);
}

void GameStat::MyFun() {
    SendCompletionEvent();
    // The flag drops on first use, so one scene load adds at most one to the count that
    // AdFunComplete compares with 5.
    if (flag) {
        engine::Prefs::SetInt(keys::rate_us, engine::Prefs::GetInt(keys::rate_us) + 1);
        flag = false;
    }
    engine::Show(CompletePanel, true);
    CanvasOn(CFCanvas).SetEnabled(false);
    engine::Show(TopBar, true);
    // Raises the panel canvas in the drawing order; ResumeFun puts it back to 0 after a pause.
    CanvasOn(CanvasOfPanel).sortingOrder = kPanelSortingOrder;
    Invoke("AdFunComplete", kAdFunDelay);
}

void GameStat::AdFunComplete() {
    // The prompt needs a count of exactly 5, and FirstRate keeps it from opening a second time.
    if (engine::Prefs::GetInt(keys::rate_us) == 5 && engine::Prefs::GetInt(keys::FirstRate) == 0) {
        engine::Show(RateUsPanel, true);
        engine::Prefs::SetInt(keys::FirstRate, 1);
    }
}

// ---- failure ----------------------------------------------------------------------------------

bool GameStat::DeclareFailure(const char* operation, const char* panelOperation) {
    // One attempt ends once: whatever notices a second failure, or a failure after the win,
    // changes nothing and reports nothing.
    if (OutcomeDecided()) return false;
    CheckPauseFlag = false;
    // Set when the failure is declared rather than when its panel opens, so nothing else can
    // decide the attempt during the delay, which is 4 seconds for FailFun in the default table.
    flag_fail = true;
    // The operation name selects the delay, while panelOperation must be a method registered under
    // that name in Reflect. Without a mission record, FailFun2 leads to MyFun4 after 3 seconds.
    Invoke(panelOperation, RouteOf(LevelNum(), operation).delay);
    engine::Show(GunView, false);
    return true;
}

void GameStat::FailFun() {
    // A refused failure must return here, or it would still change the home button of an attempt
    // that is already decided.
    if (!DeclareFailure("FailFun", "MyFun2")) return;
    const int user = engine::Prefs::GetInt(keys::user);
    if (user == 1)
        engine::Show(home_btn, true);
    else if (user == 0)
        engine::Show(home_btn, false);
}
// Each numbered failure pairs with the panel method two higher: FailFun1 with MyFun3, up to
// FailFun5 with MyFun7.
void GameStat::FailFun1() {
    DeclareFailure("FailFun1", "MyFun3");
}
void GameStat::FailFun2() {
    DeclareFailure("FailFun2", "MyFun4");
}
void GameStat::FailFun3() {
    DeclareFailure("FailFun3", "MyFun5");
}
void GameStat::FailFun4() {
    DeclareFailure("FailFun4", "MyFun6");
}
void GameStat::FailFun5() {
    DeclareFailure("FailFun5", "MyFun7");
}

// All six failures end here; only the message differs. The mission number goes into the event name
// and the scene's event counter into its value.
void GameStat::ShowFailPanel(const std::string& message) {
    if (flag) flag = false;
    counter += 1;
    const int n = LevelNum() + 1;
    engine::Analytics::SendEvent("Level_Fail_" + std::to_string(n) + "_v34", "LevelFail", counter);
    flag_fail = true;

    FailReason->SetText(message);
    engine::Show(FailPanel, true);
    show_skip_panel();
    Invoke("AdFunFail", kAdFunDelay);
    engine::Show(TopBar, true);
    CanvasOn(CanvasOfPanel).sortingOrder = kPanelSortingOrder;
    CanvasOn(CFCanvas).SetEnabled(false);
}

void GameStat::MyFun2() {
    // The name is read when the panel opens, not when the failure was declared. Without a shooting
    // link an empty name is passed on.
    const ShootingLink* shooting = ShootingLink::Get();
    ShowFailPanel(InnocentKillMessage(LevelNum(), shooting ? shooting->InnocentName() : ""));
}
void GameStat::MyFun3() {
    ShowFailPanel(RouteOf(LevelNum(), "FailFun1").text);
}
void GameStat::MyFun4() {
    ShowFailPanel(LostTargetMessage(LevelNum()));
}
void GameStat::MyFun5() {
    ShowFailPanel(RouteOf(LevelNum(), "FailFun3").text);
}
void GameStat::MyFun6() {
    ShowFailPanel(RouteOf(LevelNum(), "FailFun4").text);
}
void GameStat::MyFun7() {
    ShowFailPanel(RouteOf(LevelNum(), "FailFun5").text);
}

// ---- skip offer -------------------------------------------------------------------------------

void GameStat::show_skip_panel() {
    // Makes the count below rise once per scene load, however often this is called.
    if (skip_level_bool) return;
    skip_level_bool = true;
    skip_level_val += 1;
    const int levelNum = LevelNum();
    // The offer appears only on the mission the player has yet to beat, and from the second
    // counted failure on: the first raises skip_level_val to 1, which is not enough, and the
    // second to 2.
    if (levelNum == engine::Prefs::GetInt(keys::level_complete) &&
        levelNum <= kLastSkippableMission && skip_level_val > 1 &&
        engine::Prefs::GetInt(keys::user) == 1) {
        engine::Show(skip_level_panel, true);
    }
}

void GameStat::skip_level_by_reward_fun() {
    ads::ShowRewardedPanel(ads::kSkipReward, ads::Bind(*this, "skip_level_reward_return"));
}

// Treats the skipped mission as won: progress moves on only if this mission is the current one, as
// in CompleteFun, and the menu is loaded without a complete panel.
void GameStat::skip_level_reward_return() {
    const int levelComplete = engine::Prefs::GetInt(keys::level_complete);
    if (LevelNum() == levelComplete) engine::Prefs::SetInt(keys::level_complete, levelComplete + 1);
    DummyStats = 1;
    SendCompletionEvent();
    LoadBehindLoadingScreen(names::kMenuSceneIndex);
    engine::Show(loading_panel, true);
}

void GameStat::close_skip_level_panel() {
    engine::Show(skip_level_panel, false);
}

// ---- double reward ----------------------------------------------------------------------------

void GameStat::double_rewrd_ad_function() {
    // The bridge runs the completion when the video has been watched, and not at all if this
    // scene is gone by then; without a bridge (a scene run on its own) it is granted at once.
    ads::Callback completion = ads::Bind(*this, "AddCoinsToReward_complete_panel");
    if (!ads::RequestRewardVideo(completion)) completion();
}

// Only shows the offer and pays nothing; the coins are added by AddCoinsToReward. A total of 700
// is shown as 700 and 1400.
void GameStat::AddCoinsToReward_complete_panel() {
    const int total = CompleteMissionAnimatedScore::instance->TotalReward;
    engine::Show(TopBar, false);
    engine::Show(reward_panel, true);
    total_reward_mission_text->SetText(std::to_string(total));
    double_reward_text->SetText(std::to_string(2 * total));
    engine::Analytics::SendEvent("level_" + std::to_string(LevelNum() + 1) + "_double_cash_ad",
                                 "index", 1);
}

void GameStat::AddCoinsToReward() {
    // The second payment happens once, however often the button is pressed before the menu loads.
    if (doubleRewardPaid_) return;
    doubleRewardPaid_ = true;
    const int total = CompleteMissionAnimatedScore::instance->TotalReward;
    // Adds the single total, not the doubled one, because the first half was paid when the
    // complete panel opened.
    coin_balance::Add(total);
    StartCoroutine(LeaveWithDoubledReward());
}

engine::Coroutine GameStat::LeaveWithDoubledReward() {
    // The reward panel stays up for this short wait and is hidden only after loading has begun.
    co_await engine::WaitForSeconds(kLeaveWithRewardDelay);
    engine::Time::SetTimeScale(1);
    DummyStats = 1;
    LoadBehindLoadingScreen(names::kMenuSceneIndex);
    engine::Show(loading_panel, true);
    engine::Show(reward_panel, false);
}

// ---- leaving ----------------------------------------------------------------------------------

void GameStat::RestartFun() {
    engine::Time::SetTimeScale(1);
    // Loading the active scene again creates a new GameStat, so the per-attempt flags start
    // afresh.
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name());
}

void GameStat::NextButton() {
    ads::RequestNativeInterstitial();
    engine::Time::SetTimeScale(1);
    DummyStats = 1;
    // The last mission has no next one, so the briefing script takes over and the menu is not
    // loaded from here.
    if (LevelNum() == kLastMission) {
        mission_briefing_script::instance->promo_init_fun_show_last_level_next();
        return;
    }
    // The ad call is made only for an odd level_num1, and is left out when a rewarded ad has
    // already been paid for this completion.
    if (engine::Prefs::GetInt(keys::level_num1) % 2 != 0 && !ads::RewardedCompleteAdPaid())
        ads::CompleteAd();
    LoadBehindLoadingScreen(names::kMenuSceneIndex);
}

void GameStat::PauseFun() {
    engine::Show(PausePanel, true);
    engine::Show(TopBar, true);
    CanvasOn(CanvasOfPanel).sortingOrder = kPanelSortingOrder;
}

// Undoes the three changes of PauseFun, so a change to one needs its counterpart in the other.
void GameStat::ResumeFun() {
    engine::Show(PausePanel, false);
    engine::Show(TopBar, false);
    CanvasOn(CanvasOfPanel).sortingOrder = 0;
}

}  // namespace game
