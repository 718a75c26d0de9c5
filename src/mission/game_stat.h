#pragma once
// The outcome controller of the gameplay scene, on "Tavrin Script": completes the mission and
// advances progress, declares failures with their delays and messages, shows the complete and
// fail panels, offers the skip for a rewarded video and leaves for the menu or a retry.
#include "engine/runtime/component.h"
#include "engine/ui/text.h"

#include <string>

namespace game {

class GameStat : public engine::Behaviour {
    ENGINE_COMPONENT(GameStat, engine::Behaviour)
  public:
    static engine::Ref<GameStat> instance;
    // 1 when the player leaves for the menu through a result panel or the pause menu: the menu
    // then opens on the level selection.
    static int DummyStats;
    // Failures shown since the menu scene last started (the menu resets it).
    static int skip_level_val;

    engine::Ref<engine::GameObject> PausePanel;
    engine::Ref<engine::GameObject> CompletePanel;
    engine::Ref<engine::GameObject> FailPanel;
    engine::Ref<engine::GameObject> RateUsPanel;
    engine::Ref<engine::GameObject> skip_level_panel;
    engine::Ref<engine::GameObject> TopBar;
    engine::Ref<engine::GameObject> CanvasOfPanel;  // carries the canvas holding the panels
    engine::Ref<engine::GameObject> CFCanvas;       // carries the touch-controls canvas
    engine::Ref<engine::GameObject> GunView;
    engine::Ref<engine::GameObject> Scope;
    engine::Ref<engine::GameObject> reward_panel;
    engine::Ref<engine::GameObject> loading_panel;
    engine::Ref<engine::GameObject> StealthButton;
    engine::Ref<engine::GameObject> home_btn;

    engine::Ref<engine::Text> FailReason;
    engine::Ref<engine::Text> CompleteText;
    engine::Ref<engine::Text> total_reward_mission_text;
    engine::Ref<engine::Text> double_reward_text;

    int a = 0;                     // 1 once the mission is complete
    bool flag = false;             // the once-per-scene counters are still to be raised
    bool flag_fail = false;        // a failure has been declared
    bool CheckPauseFlag = true;    // the pause key works only while it is set
    int counter = 0;               // analytics events sent by this scene load
    bool skip_level_bool = false;  // the skip offer has been considered in this scene load

    void Awake() override;
    void Start() override;
    void Update() override;

    // A result, pause or pop-up panel covers the play: the rifle draws no crosshair over it.
    bool PanelShown() const;

    // Completion and the six failures; each shows its panel after its own delay.
    void CompleteFun();
    // Whether this attempt has been won or a failure declared; either is final.
    bool OutcomeDecided() const { return a == 1 || flag_fail; }
    void FailFun();   // an innocent was killed
    void FailFun1();  // out of bullets
    void FailFun2();  // the target was lost (with per-mission messages)
    void FailFun3();  // the player died
    void FailFun4();  // the hostages were killed
    void FailFun5();  // the bomb was planted

    // The panel operations the delayed calls land on.
    void MyFun();  // complete panel
    void MyFun2();
    void MyFun3();
    void MyFun4();
    void MyFun5();
    void MyFun6();
    void MyFun7();
    void AdFunComplete();
    void AdFunFail() {}

    void show_skip_panel();
    void skip_level_by_reward_fun();
    void skip_level_reward_return();
    void close_skip_level_panel();

    void double_rewrd_ad_function();
    void AddCoinsToReward_complete_panel();
    void AddCoinsToReward();

    void RestartFun();
    void NextButton();
    void PauseFun();
    void ResumeFun();

    // The message a failure panel shows on the given mission; `innocentName` is the rifle's
    // record of the last innocent hit.
    static std::string InnocentKillMessage(int levelNum, const std::string& innocentName);
    static std::string LostTargetMessage(int levelNum);

    static void Reflect(engine::TypeBuilder<GameStat>& t) {
        t.Field("PausePanel", &GameStat::PausePanel)
            .Field("CompletePanel", &GameStat::CompletePanel)
            .Field("FailPanel", &GameStat::FailPanel)
            .Field("RateUsPanel", &GameStat::RateUsPanel)
            .Field("skip_level_panel", &GameStat::skip_level_panel)
            .Field("TopBar", &GameStat::TopBar)
            .Field("CanvasOfPanel", &GameStat::CanvasOfPanel)
            .Field("CFCanvas", &GameStat::CFCanvas)
            .Field("GunView", &GameStat::GunView)
            .Field("Scope", &GameStat::Scope)
            .Field("reward_panel", &GameStat::reward_panel)
            .Field("loading_panel", &GameStat::loading_panel)
            .Field("StealthButton", &GameStat::StealthButton)
            .Field("home_btn", &GameStat::home_btn)
            .Field("FailReason", &GameStat::FailReason)
            .Field("CompleteText", &GameStat::CompleteText)
            .Field("total_reward_mission_text", &GameStat::total_reward_mission_text)
            .Field("double_reward_text", &GameStat::double_reward_text)
            .Field("a", &GameStat::a)
            .Field("flag", &GameStat::flag)
            .Field("flag_fail", &GameStat::flag_fail)
            .Field("CheckPauseFlag", &GameStat::CheckPauseFlag)
            .Field("counter", &GameStat::counter)
            .Field("skip_level_bool", &GameStat::skip_level_bool)
            .Method("CompleteFun", &GameStat::CompleteFun)
            .Method("FailFun", &GameStat::FailFun)
            .Method("FailFun1", &GameStat::FailFun1)
            .Method("FailFun2", &GameStat::FailFun2)
            .Method("FailFun3", &GameStat::FailFun3)
            .Method("FailFun4", &GameStat::FailFun4)
            .Method("FailFun5", &GameStat::FailFun5)
            .Method("MyFun", &GameStat::MyFun)
            .Method("MyFun2", &GameStat::MyFun2)
            .Method("MyFun3", &GameStat::MyFun3)
            .Method("MyFun4", &GameStat::MyFun4)
            .Method("MyFun5", &GameStat::MyFun5)
            .Method("MyFun6", &GameStat::MyFun6)
            .Method("MyFun7", &GameStat::MyFun7)
            .Method("AdFunComplete", &GameStat::AdFunComplete)
            .Method("AdFunFail", &GameStat::AdFunFail)
            .Method("show_skip_panel", &GameStat::show_skip_panel)
            .Method("skip_level_by_reward_fun", &GameStat::skip_level_by_reward_fun)
            .Method("skip_level_reward_return", &GameStat::skip_level_reward_return)
            .Method("close_skip_level_panel", &GameStat::close_skip_level_panel)
            .Method("double_rewrd_ad_function", &GameStat::double_rewrd_ad_function)
            .Method("AddCoinsToReward_complete_panel", &GameStat::AddCoinsToReward_complete_panel)
            .Method("AddCoinsToReward", &GameStat::AddCoinsToReward)
            .Method("RestartFun", &GameStat::RestartFun)
            .Method("NextButton", &GameStat::NextButton)
            .Method("PauseFun", &GameStat::PauseFun)
            .Method("ResumeFun", &GameStat::ResumeFun)
            .Routine("LeaveWithDoubledReward", &GameStat::LeaveWithDoubledReward);
    }

  private:
    // A failure operation's common part: its panel operation after the delay the mission record
    // gives `operation`; false (and nothing done) once this attempt has already failed or been won.
    bool DeclareFailure(const char* operation, const char* panelOperation);
    // A panel operation's common part, with the message to show.
    void ShowFailPanel(const std::string& message);
    void SendCompletionEvent();
    engine::Coroutine LeaveWithDoubledReward();
    bool doubleRewardPaid_ = false;
};

}  // namespace game
