// What the heads-up display shows around the decisive shot of mission 1 and its result: the
// aiming parts go while the bullet camera rides, and the crosshair never lies over a panel.
#include "gameplay_scene.h"

#include "engine/render/draw_list_2d.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tree.h"
#include "mission/game_stat.h"
#include "mission/mission_briefing_script.h"
#include "shooting/pause/pause_game.h"
#include "shooting/rifle/gun.h"

#include <algorithm>
#include <functional>
#include <string>

namespace hud_test {
namespace {

// These are scene paths from a root object. They name what the tests look up, so renaming an
// object in the scene breaks the lookup and not the compile.
constexpr const char* kRifle = "Player/Eyes/Weapons/Rifle 0 Mount/Tavrin";
constexpr const char* kRobert = "Real Target";
// The first test wants each of these shown before the shot and hidden one frame after it. Checking
// both sides matters, since a part that never appeared would pass the second check by itself.
constexpr const char* kAimingParts[] = {"HUD Canvas/Reaction Banner", "HUD Canvas/Zooming Text",
                                        "HUD Canvas/Ammo Text", "HUD Canvas/Bullets"};

class HudAroundTheShot : public GameplayScene {
  protected:
    // The briefing panel is turned off first and a second of play runs before the rifle is
    // fetched. A failed assertion here is fatal to SetUp, so the test body does not run with a
    // null rifle.
    void SetUp() override {
        Load(0);
        game::mission_briefing_script::instance->briefing_panel_off();
        Seconds(1);
        rifle = Find(kRifle)->GetComponent<game::Gun>();
        ASSERT_NE(rifle, nullptr);
    }
    // Zooming goes through the slider's value, as a player's drag would, and then needs frames for
    // the HUD to follow. The first step out of 0 goes one further, so Zoom(1) ends at "2x".
    void Zoom(int step) {
        Find("HUD Canvas/Slider")
            ->GetComponent<engine::Slider>()
            ->SetValue(static_cast<float>(step));
        Frames(2);
    }
    // A shot into the scenery gives the player away: the reaction script's banner comes 0.5 s on.
    void GiveAway() { Find("Levels")->GetComponent<engine::Behaviour>()->SetEnabled(true); }
    // Searches the 2D draw list for a command that uses the crosshair's texture. It tells what was
    // drawn, not what is active, so a frame must run after a change before the answer counts.
    bool CrosshairDrawn() const {
        const auto& commands = engine::DrawList2D::Frame().commands();
        return std::any_of(commands.begin(), commands.end(), [&](const engine::DrawCommand2D& c) {
            return c.texture == rifle->CrosshairImg.Get();
        });
    }

    game::Gun* rifle = nullptr;
};

TEST_F(HudAroundTheShot, TheAimingPartsGoWhenTheBulletCameraStarts) {
    Zoom(1);
    GiveAway();
    // Just past the banner's 0.5 s delay, so all four aiming parts are up together before the
    // shot.
    Seconds(0.6);
    ASSERT_EQ(Find("HUD Canvas/Zooming Text")->GetComponent<engine::Text>()->text, "2x");
    for (const char* part : kAimingParts) ASSERT_TRUE(Find(part)->activeInHierarchy()) << part;

    AimAtHead(kRobert);
    rifle->Shoot();
    // The shot must have been a decisive one, or the bullet camera does not ride and the checks
    // below say nothing.
    ASSERT_EQ(game::Gun::dummyVar, 1);
    Frames(1);
    for (const char* part : kAimingParts) EXPECT_FALSE(Find(part)->activeInHierarchy()) << part;
    EXPECT_FALSE(Find("HUD Canvas/Focus Button")->activeInHierarchy());
}

TEST_F(HudAroundTheShot, ABannerRaisedAfterTheShotStaysHidden) {
    Zoom(1);
    AimAtHead(kRobert);
    rifle->Shoot();
    ASSERT_EQ(game::Gun::dummyVar, 1);
    GiveAway();
    // Sixty frames are one second, twice the banner's 0.5 s delay, so the moment it would come up
    // lies inside the loop. The assertion stops at the first bad frame and names it.
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        ASSERT_FALSE(Find("HUD Canvas/Reaction Banner")->activeInHierarchy()) << "frame " << frame;
    }
}

TEST_F(HudAroundTheShot, NoCrosshairOverTheFailPanel) {
    Frames(1);
    ASSERT_TRUE(CrosshairDrawn());  // unzoomed in play
    game::GameStat::instance->FailFun1();
    Seconds(1.1);
    ASSERT_TRUE(Find("Canvas/Fail Panel")->activeInHierarchy());
    EXPECT_FALSE(CrosshairDrawn());
}

TEST_F(HudAroundTheShot, NoCrosshairOverThePausePanel) {
    Frames(1);
    ASSERT_TRUE(CrosshairDrawn());
    game::GameStat::instance->PauseFun();
    Frames(1);
    ASSERT_TRUE(Find("Canvas/Pause Panel")->activeInHierarchy());
    EXPECT_FALSE(CrosshairDrawn());
}

// Position in the drawing order of the first graphic of `path` (later draws on top).
long DrawnAt(const std::string& path) {
    // The graphic must sit on the named object itself; one on a child does not count. That is why
    // the banner is looked up by its Frame. A path with no collected graphic gives -1.
    const engine::GameObject* object = GameplayScene::Find(path);
    const auto elements = engine::CollectUi();
    for (size_t i = 0; i < elements.size(); ++i)
        if (elements[i].graphic->gameObject() == object) return static_cast<long>(i);
    return -1;
}

TEST_F(HudAroundTheShot, EveryPanelCoversTheBanner) {
    GiveAway();
    Seconds(0.6);
    ASSERT_GE(DrawnAt("HUD Canvas/Reaction Banner/Frame"), 0);
    auto* outcome = game::GameStat::instance.Get();
    auto* pause = Find("Pause Controller")->GetComponent<game::pause_game>();
    struct Step {
        const char* what;
        std::function<void()> open, close;
        const char* panel;
    };
    // The steps share one scene and run in this order, each starting from what the last one left.
    // The fail panel has nothing to close it, so it has to stay last.
    const Step steps[] = {
        {"the back key's pause panel", [&] { outcome->PauseFun(); }, [&] { outcome->ResumeFun(); },
         "Canvas/Pause Panel"},
        // after the back key's panel closed, the panel canvas sorts at 0
        {"the pause button's panel", [&] { pause->pause(); }, [&] { pause->resume_game(); },
         "Canvas/Pause Panel"},
        {"the fail panel", [&] { outcome->FailFun1(); }, [] {}, "Canvas/Fail Panel"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.open();
        // Seconds counts frames at 60 a second, here 66, which gives a panel that opens late time
        // to appear.
        Seconds(1.1);
        ASSERT_TRUE(Find(step.panel)->activeInHierarchy());
        EXPECT_GT(DrawnAt(step.panel), DrawnAt("HUD Canvas/Reaction Banner/Frame"));
        step.close();
        Frames(1);
    }
}

}  // namespace
}  // namespace hud_test
