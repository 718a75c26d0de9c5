// The briefing: level object and player placement at creation, the typed texts, the freeze at
// 2 s and the hand-over when the play button is pressed.
#include "setup_fixture.h"

#include "engine/runtime/scene.h"
#include "engine/runtime/scene_manager.h"

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/input/look_pad.h"
#include "engine/render/camera.h"
#include "engine/runtime/transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/target_indicator.h"
#include "engine/ui/text.h"
#include "mission/mission_briefing_script.h"
#include "mission/mission_initial_work.h"

using engine::Prefs;
using game::mission_briefing_script;

namespace mission_setup_test {
namespace {

using BriefingTest = SetupTest;

// Stores what the briefing reads, so it has to come before LoadGameplay. The index counts from
// zero, and the defaults describe a returning player who has finished the tutorial.
void Mission(int index, int user = 1, int tutorialDone = 1) {
    Prefs::SetInt("level_num", index);
    Prefs::SetInt("level_num1", index);
    Prefs::SetInt("user", user);
    Prefs::SetInt("Tutorial_lvl1", tutorialDone);
}

// The path must name an existing object that has an Animator, since neither lookup is checked for
// null.
bool Animating(const std::string& path) {
    return SetupTest::Find(path)->GetComponent<engine::Animator>()->enabled();
}

// Calls neither Frames nor RunUntil: everything expected here must already hold when LoadGameplay
// returns.
TEST_F(BriefingTest, CreationBuildsTheLevelPlacesThePlayerAndHidesThePlayControls) {
    Mission(1);
    LoadGameplay();
    mission_briefing_script* briefing = mission_briefing_script::instance.Get();
    ASSERT_NE(briefing, nullptr);
    // Asserted rather than expected, because the lines below go through mylevel.
    ASSERT_TRUE(briefing->mylevel);
    // Index 1 picks the second template, and the suffix shows that the level is a copy and not the
    // template itself.
    EXPECT_EQ(briefing->mylevel->name(), "Level_Test(Clone)");
    EXPECT_TRUE(briefing->briefing_bool);

    const engine::Transform& player = *Find("Player")->transform();
    // The children of a level template have fixed roles by position: child 2 is where the player
    // stands, while children 0 and 1 steer the briefing camera. Reordering them in a template
    // would move the player or the camera.
    const engine::Transform& vantage = *briefing->mylevel->transform()->GetChild(2);
    EXPECT_NEAR(engine::Vec3::Distance(player.position(), vantage.position()), 0, 1e-4f);
    EXPECT_NEAR(engine::Quat::Angle(player.rotation(), vantage.rotation()), 0, 0.01f);

    for (const char* hidden : {"FPSCamera", "HUD/SliderButton", "HUD/ZoomSlider", "HUD/Pause"}) {
        EXPECT_FALSE(Active(hidden)) << hidden;
    }
    EXPECT_TRUE(Active("HUD/Briefing"));
    EXPECT_TRUE(Find("HUD/LookPad")->GetComponent<engine::LookPad>()->IsLocked());
}

TEST_F(BriefingTest, TemplateWithoutVantagePointLeavesThePlayerWhereTheSceneHadIt) {
    Mission(2);
    LoadGameplay();
    EXPECT_EQ(mission_briefing_script::instance->mylevel->name(), "Level_Short(Clone)");
    const engine::Vector3 p = Find("Player")->transform()->position();
    // {1, 2, 3} is the player's own position in the scene; with no vantage point in the template
    // it must come through unchanged.
    EXPECT_NEAR(engine::Vec3::Distance(p, {1, 2, 3}), 0, 1e-5f);
}

TEST_F(BriefingTest, MissingLevelTemplateIsReportedAndNothingIsBuilt) {
    Mission(7);  // the scene holds three templates
    // The capture has to exist before the load, because the error is logged while the scene is
    // being created.
    engine::log::Capture log(engine::log::Level::Error);
    LoadGameplay();
    // With three templates the valid indices are 0 to 2, so 7 leaves mylevel empty; no other
    // template is used in its place.
    EXPECT_FALSE(mission_briefing_script::instance->mylevel);
    bool named = false;
    for (const auto& line : log.Lines())
        named = named || line.text.find("Levels has no entry 7 (it holds 3)") != std::string::npos;
    EXPECT_TRUE(named);
    Frames(5);  // the scene keeps running
}

// The table entries spell out their field and index, such as "t1" or "d0", so a text taken from
// the wrong table or mission shows up at once. The heading adds one to the index and pads it: 0
// becomes 01.
TEST_F(BriefingTest, FirstFrameShowsTheHeadingAndTargetAndTypesTheBriefing) {
    struct Case {
        int mission;
        const char* heading;
    };
    for (Case c : {Case{0, "任务 01"}, Case{1, "任务 02"}}) {
        SCOPED_TRACE(c.mission);
        Mission(c.mission);
        LoadGameplay();
        // Exactly one frame, because the check on the half-typed text below depends on it.
        Frames(1);
        EXPECT_EQ(Find("HUD/Briefing/Number")->GetComponent<engine::Text>()->text, c.heading);
        EXPECT_TRUE(Active("HUD/Target Text"));
        EXPECT_EQ(Find("HUD/Target Text")->GetComponent<engine::Text>()->text,
                  "t" + std::to_string(c.mission));
        // typing has begun: the first character is in, the second is not yet
        EXPECT_EQ(Find("HUD/Briefing/Short")->GetComponent<engine::Text>()->text, "s");
        // Half a second is enough for both two-character texts to be typed to the end.
        RunUntil(0.5);
        EXPECT_EQ(Find("HUD/Briefing/Short")->GetComponent<engine::Text>()->text,
                  "s" + std::to_string(c.mission));
        EXPECT_EQ(Find("HUD/Briefing/Detail")->GetComponent<engine::Text>()->text,
                  "d" + std::to_string(c.mission));
    }
}

TEST_F(BriefingTest, HeadingHasTwoDigitsForEveryMission) {
    // The heading comes from "level_num1"; the scene here only holds three templates, so the
    // heading of a later mission is checked on a scene whose tables are long enough.
    std::string tables = R"(, "short_briefing_strings": [)";
    std::string levels = R"(, "Levels": [)";
    for (int i = 0; i < 37; ++i) {
        // The comma goes before each entry but the first, which keeps the JSON valid. The 37
        // entries cover indices 0 to 36.
        tables += std::string(i ? "," : "") + "\"x\"";
        levels += std::string(i ? "," : "") + "\"test_level\"";
    }
    tables += "]";
    levels += "]";
    std::string targets = tables;
    // "short_briefing_strings" is 22 characters long. Renaming the key in a copy gives another
    // field the same entries; if the key changes, the length must change with it.
    targets.replace(targets.find("short_briefing_strings"), 22, "Texts_target");
    std::string details = tables;
    details.replace(details.find("short_briefing_strings"), 22, "detail_briefing_strings");
    Mission(8);
    // The pieces begin with a comma because they are added after fields that the scene already
    // has.
    LoadGameplay(levels + tables + details + targets);
    Frames(1);
    // Index 8 plus one is 9, padded to 09.
    EXPECT_EQ(Find("HUD/Briefing/Number")->GetComponent<engine::Text>()->text, "任务 09");
}

// Looks shortly before and shortly after the 2 s mark. Freezing turns off the animators of the
// characters and deactivates the crate.
TEST_F(BriefingTest, LevelFreezesAtTwoSecondsWhileTheBriefingIsOpen) {
    Mission(1);
    LoadGameplay();
    RunUntil(1.9);
    EXPECT_TRUE(Animating("Level_Test(Clone)/Characters/Target"));
    EXPECT_TRUE(Active("Level_Test(Clone)/Props/Crate"));
    RunUntil(2.05);
    EXPECT_FALSE(Animating("Level_Test(Clone)/Characters/Target"));
    EXPECT_FALSE(Animating("Level_Test(Clone)/Characters/Walker"));
    EXPECT_FALSE(Active("Level_Test(Clone)/Props/Crate"));

    mission_briefing_script::instance->briefing_panel_off();  // play unfreezes it
    // Checked with no frame in between: briefing_panel_off must have undone the freeze by the time
    // it returns.
    EXPECT_TRUE(Animating("Level_Test(Clone)/Characters/Target"));
    EXPECT_TRUE(Active("Level_Test(Clone)/Props/Crate"));
}

// Closing at 1 s has to cancel the freeze that is still to come. Running on to 3 s passes the 2 s
// mark, where a freeze left pending would show.
TEST_F(BriefingTest, ClosingTheBriefingEarlyMeansTheLevelNeverFreezes) {
    Mission(1);
    LoadGameplay();
    RunUntil(1.0);
    mission_briefing_script::instance->briefing_panel_off();
    RunUntil(3.0);
    EXPECT_TRUE(Animating("Level_Test(Clone)/Characters/Target"));
    EXPECT_TRUE(Active("Level_Test(Clone)/Props/Crate"));
}

// Each row loads the scene afresh and presses play. Pause follows the user flag, while the slider
// and the markers are held back just for a new player on mission 0. In these rows user and
// tutorialDone have equal values, so they do not show which of the two decides.
TEST_F(BriefingTest, PlayHandsOverTheControls) {
    struct Case {
        const char* what;
        int mission, user, tutorialDone;
        bool sliderShown, pauseShown, indicatorsShown;
    };
    const Case cases[] = {
        {"returning player", 1, 1, 1, true, true, true},
        {"returning player on the tutorial mission", 0, 1, 1, true, true, true},
        {"new player on the tutorial mission", 0, 0, 0, false, false, false},
        {"new player on a later mission", 1, 0, 0, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Mission(c.mission, c.user, c.tutorialDone);
        LoadGameplay();
        Frames(1);
        // Fetched after each load, since the briefing of the previous row went with its scene.
        mission_briefing_script* briefing = mission_briefing_script::instance.Get();
        // Must be false before play, so that the true below is known to come from
        // briefing_panel_off.
        EXPECT_FALSE(briefing->gun_cross_hair_bool);
        briefing->briefing_panel_off();

        EXPECT_FALSE(Active("HUD/Briefing"));
        EXPECT_TRUE(Active("FPSCamera"));
        EXPECT_TRUE(Active("GunViewCamera"));
        EXPECT_FALSE(Active("BriefingCamera"));
        EXPECT_EQ(Active("HUD/ZoomSlider"), c.sliderShown);
        // Holds in the tutorial row too: the slider is hidden there but can already be used.
        EXPECT_TRUE(Find("HUD/ZoomSlider")->GetComponent<engine::Slider>()->interactable);
        EXPECT_EQ(Active("HUD/Pause"), c.pauseShown);
        // the tutorial unlocks the look pad itself
        EXPECT_EQ(Find("HUD/LookPad")->GetComponent<engine::LookPad>()->IsLocked(), !c.sliderShown);
        EXPECT_TRUE(Find("Rifle0Animation")
                        ->GetComponent<engine::Animation>()
                        ->IsPlaying("StartGunAnimation"));
        EXPECT_TRUE(briefing->gun_cross_hair_bool);
        EXPECT_FALSE(briefing->briefing_bool);

        auto* level = briefing->mylevel->GetComponent<game::mission_initial_work>();
        // The level has a marker on the walker as well, but the list must hold the target's alone.
        // The size is asserted because entry 0 is read next.
        ASSERT_EQ(level->indicator.size(), 1u);  // only the target is marked
        EXPECT_EQ(level->indicator[0].Get(),
                  Find("Level_Test(Clone)/Characters/Target/TargetMarker"));
        EXPECT_EQ(level->level_ON, c.mission);
        EXPECT_EQ(Active("Level_Test(Clone)/Characters/Target/TargetMarker"), c.indicatorsShown);
        EXPECT_FALSE(Active("Level_Test(Clone)/Characters/Walker/WalkerMarker"));
        auto* overlay = Find("HUD/Indicators")->GetComponent<engine::TargetIndicatorOverlay>();
        // The overlay tracks in every row, even where the marker itself is still hidden.
        EXPECT_TRUE(overlay->tracking());

        // In the tutorial row the marker stays off after play until this separate call turns it
        // on.
        if (!c.indicatorsShown) {  // the tutorial shows them later
            level->turn_on_indicator_for_tutorialvl1();
            EXPECT_TRUE(Active("Level_Test(Clone)/Characters/Target/TargetMarker"));
        }
        level->turn_off_indicator_for_alllevels();
        EXPECT_FALSE(overlay->tracking());
    }
}

// Mission 11 is the control: it uses the same tables and must keep the full rectangle, so the
// shift is tied to index 12 and not to the scene.
TEST_F(BriefingTest, BriefingCameraOfMissionTwelveIsShiftedHalfAScreenLeft) {
    // Mission 12 needs a thirteenth template; the others keep the full view.
    std::string levels = R"(, "Levels": [)";
    std::string tables;
    // Index 12 is read from the text tables as well, so each of them needs 13 entries, like the
    // templates.
    for (const char* field :
         {"short_briefing_strings", "detail_briefing_strings", "Texts_target"}) {
        tables += std::string(", \"") + field + "\": [";
        for (int i = 0; i < 13; ++i) tables += std::string(i ? "," : "") + "\"x\"";
        tables += "]";
    }
    for (int i = 0; i < 13; ++i) levels += std::string(i ? "," : "") + "\"test_level\"";
    levels += "]";
    for (int mission : {11, 12}) {
        SCOPED_TRACE(mission);
        Mission(mission);
        LoadGameplay(levels + tables);
        const engine::Vector4 rect = Find("BriefingCamera")->GetComponent<engine::Camera>()->rect;
        // The first number is the left edge and the third the width, in parts of the screen: -0.5
        // with width 1 moves the full-size view left by half a screen.
        const engine::Vector4 expected =
            mission == 12 ? engine::Vector4{-0.5f, 0, 1, 1} : engine::Vector4{0, 0, 1, 1};
        EXPECT_EQ(rect, expected);
    }
}

// Child 0 gives the camera's starting point and child 1 its target. The camera covers a fixed
// share of the remaining distance each frame, so it moves quickly at first and then settles.
TEST_F(BriefingTest, BriefingCameraStartsAtChildZeroAndSettlesBehindAndAboveTheTarget) {
    Mission(1);
    LoadGameplay();
    Frames(1);
    engine::Transform& cam = *Find("BriefingCamera")->transform();
    const engine::Transform& level = *mission_briefing_script::instance->mylevel->transform();
    // after one frame it has left child 0 toward the wanted point, by damping x frame time
    const engine::Vector3 start = level.GetChild(0)->position();
    // The offset is in the target's own axes: 3 up and 3 back. "Behind" therefore turns with the
    // target.
    const engine::Vector3 wanted = level.GetChild(1)->TransformPoint({0, 3, -3});
    // Damping 5 at 60 frames per second gives 5/60, so the first frame covers one twelfth of the
    // way.
    const engine::Vector3 afterOne = engine::Vec3::Lerp(start, wanted, 5.0f / 60);
    EXPECT_NEAR(engine::Vec3::Distance(cam.position(), afterOne), 0, 1e-3f);
    // Each frame leaves 11/12 of the gap. After some 240 frames what remains is far below the 0.01
    // allowed.
    RunUntil(4);
    EXPECT_NEAR(engine::Vec3::Distance(cam.position(), wanted), 0, 0.01f);
    const engine::Vector3 toTarget =
        engine::Vec3::Normalized(level.GetChild(1)->position() - cam.position());
    // A dot product above 0.999 means the view direction is within about 2.6 degrees of the
    // target.
    EXPECT_GT(engine::Vec3::Dot(cam.forward(), toTarget), 0.999f);
}

TEST_F(BriefingTest, PromotionPopUpShowsThePictureAndLeavesByThePressedButton) {
    // Index 36 needs 37 entries in the templates and in each text table, or the load would report
    // a missing entry.
    Mission(36);
    std::string tables = R"(, "Levels": [)";
    std::string strings;
    for (int i = 0; i < 37; ++i) {
        tables += std::string(i ? "," : "") + "\"test_level\"";
        strings += std::string(i ? "," : "") + "\"x\"";
    }
    tables += "]";
    for (const char* field : {"short_briefing_strings", "detail_briefing_strings", "Texts_target"})
        tables += std::string(", \"") + field + "\": [" + strings + "]";
    // The slider button serves as the picture. Creation hides it, so finding it active later shows
    // that the promotion turned it on.
    tables += R"(, "cross_promo_init_imgs": ["HUD/SliderButton"])";
    LoadGameplay(tables);
    Frames(1);
    mission_briefing_script* briefing = mission_briefing_script::instance.Get();
    EXPECT_EQ(briefing->cross_promo_init_val, 0);
    briefing->promo_init_fun_show_last_level_home();
    // Showing the pop-up records which button opened it, and hiding it acts on that record: the
    // home button leads to the menu.
    EXPECT_TRUE(briefing->home_promo_pressed);
    EXPECT_TRUE(Active("HUD/SliderButton"));
    briefing->promo_init_fun_hide();
    EXPECT_FALSE(Active("HUD/SliderButton"));
    // Hiding the pop-up asks for the menu; the change of scene is complete after the next frame.
    engine->RunFrame();
    EXPECT_EQ(engine->activeScene().name(), "Menu Scene");
}

}  // namespace
}  // namespace mission_setup_test
