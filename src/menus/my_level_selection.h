#pragma once
// The level selection, on "Tavrin's Script": 37 mission buttons coloured and locked by progress
// (cleared, the one to play, locked), the selection highlight, the list's scroll position, the
// cross-promotion picture, and the play button that starts the chosen mission.
#include "engine/runtime/component.h"
#include "engine/runtime/math.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

#include <vector>

namespace game {

class MyLevelSelection : public engine::Behaviour {
    ENGINE_COMPONENT(MyLevelSelection, engine::Behaviour)
  public:
    static engine::Ref<MyLevelSelection> instance;

    enum class MissionState { Cleared, ToPlay, Locked };
    // The unlock rule for mission index c with "level_complete" = L.
    static MissionState StateOf(int missionIndex, int levelComplete);
    // The list's scroll position for the player's progress.
    static float ScrollValueFor(int levelComplete);
    // The mission index play starts: the one shown, never a locked one.
    static int MissionToStart(int shownIndex, int levelComplete);

    engine::Color cleared_color{0.3f, 0.7f, 0.35f, 1};
    engine::Color locked_color{0.35f, 0.35f, 0.38f, 1};
    engine::Color mission_toplay_color{0.95f, 0.65f, 0.15f, 1};
    engine::Color white_color = engine::Color::White();
    std::vector<engine::Ref<engine::GameObject>> Levels;                  // the mission buttons
    std::vector<engine::Ref<engine::GameObject>> LevelButtonsToBeAnimate;  // their highlights
    engine::Ref<engine::GameObject> MissionDes;  // carries the AnimatedText
    engine::Ref<engine::GameObject> RecommendationPanel;
    engine::Ref<engine::Text> RecText;
    engine::Ref<engine::GameObject> HighlightedScope;
    engine::Ref<engine::GameObject> HighlightedMuzzle;
    engine::Ref<engine::GameObject> HighlightedMagazine;
    engine::Ref<engine::GameObject> HighlightedAmmo;
    engine::Ref<engine::GameObject> RecommendationButton;  // opens the recommendation pop-up
    engine::Ref<engine::GameObject> LeftButton;
    engine::Ref<engine::GameObject> RightButton;
    engine::Ref<engine::Scrollbar> ScrollBarOfLevels;
    engine::Ref<engine::GameObject> LoadingCamera;
    engine::Ref<engine::GameObject> main_canvas;
    engine::Ref<engine::GameObject> loading_canvas;
    std::vector<engine::Ref<engine::GameObject>> lvl_selct_ads;  // child 1: the close button
    int count = 0;
    bool flag = true;
    int _scene_index = 3;
    engine::Ref<engine::Text> _loading_percentage;
    engine::Ref<engine::Image> _loading_bar;

    void Awake() override;
    void Start() override;
    void Update() override;
    void set_level_number(int n);
    void LevelAnimate(int a);
    void gameplay();
    void RecClose();
    void RecOpen();
    void GoToUpgrade();
    void show_ad_lvlsec_fun();
    void off_for_Above_fun();
    void close_ad_lvlsec();  // the promotion picture's close button
    void SetScrollBar();
    void _start_loading();

    static void Reflect(engine::TypeBuilder<MyLevelSelection>& t);

  private:
    void HighlightButton(int n);  // the selection animation plays on button n (1-based) alone
    void Recommend();             // the recommendation text and highlights for the starter rifle
};

}  // namespace game
