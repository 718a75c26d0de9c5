// The heads-up display of level_loading: the fade-in, the bullet icons, the ammunition text and
// the reload pause after a magazine's worth of presses.
#include "setup_fixture.h"

#include "engine/anim/animation.h"
#include "engine/audio/audio_listener.h"
#include "engine/input/input_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "mission/enemy_counter.h"
#include "mission/level_loading.h"
#include "shooting/rifle/gun.h"

using engine::Prefs;
using game::level_loading;

namespace mission_setup_test {
namespace {

// Load stores the keys, loads the scene, and only then stores the round count and lights that many
// icons, as the rifle would. The default of two rounds means the second Press empties the
// magazine.
class HudTest : public SetupTest {
  protected:
    void Load(int rifle = 0, int magazine = 0, int rounds = 2) {
        Prefs::SetInt("level_num", 1);
        Prefs::SetInt("level_num1", 1);
        Prefs::SetInt("user", 1);
        Prefs::SetInt("gun", rifle);
        Prefs::SetInt("GunMagazine1", magazine);
        // Anything but a finished outcome here: with "complete" stored the reload pause does not
        // start, as the last test shows.
        Prefs::SetString("level_failed_complete", "null");
        LoadGameplay();
        Prefs::SetInt("NumOfBullets", rounds);  // what the rifle stores for its magazine
        for (int i = 0; i < rounds; ++i)
            Find("HUD/Icons/I" + std::to_string(i))->SetActive(true);  // and lights
        Frames(1);
    }
    // One press of "Fire1", held for a frame.
    void Press() {
        engine::InputSystem::Current().SetVirtualButton("Fire1", 7, true);
        engine->RunFrame();
        // The release gets a frame of its own, so that the next Press is seen as a new press and
        // not as one long hold.
        engine::InputSystem::Current().SetVirtualButton("Fire1", 7, false);
        engine->RunFrame();
    }
    int LitIcons() {
        int lit = 0;
        // Active returns a bool that adds 0 or 1. The scene's four icons make 4 the highest
        // possible result.
        for (const char* icon : {"HUD/Icons/I0", "HUD/Icons/I1", "HUD/Icons/I2", "HUD/Icons/I3"})
            lit += Active(icon);
        return lit;
    }
    bool SliderInteractable() {
        return Find("HUD/ZoomSlider")->GetComponent<engine::Slider>()->interactable;
    }
    bool Reloading() {
        return Find("Rifle0Animation")->GetComponent<engine::Animation>()->IsPlaying("Reload");
    }
};

TEST_F(HudTest, FirstFrameSetsUpTheDisplay) {
    Prefs::SetFloat("sound", 0.25f);
    Load();
    level_loading& hud = *level_loading::instance;
    EXPECT_FLOAT_EQ(engine::AudioListener::volume, 0.25f);
    EXPECT_FALSE(level_loading::failed);
    EXPECT_FALSE(Active("ActionCamera"));
    EXPECT_FALSE(Find("Touch")->GetComponent<engine::Canvas>()->enabled());
    EXPECT_TRUE(hud.ReloadFlag);
    EXPECT_EQ(hud.bullet_count, 0);
    // Stored after the display has started: the text must pick up the new value on the next frame.
    Prefs::SetInt("ammo_pack", 2);
    Frames(1);
    EXPECT_EQ(Find("HUD/Ammo")->GetComponent<engine::Text>()->text, "1 / 2");
}

// Alpha stays 1 for the first second and then falls evenly over two: at 2.0 s it is 1 - (2 - 1) /
// 2 = 0.5. A frame changes it by 1/120, so 0.03 allows for three frames.
TEST_F(HudTest, WhiteScreenFadesOutBetweenOneAndThreeSeconds) {
    Load();
    auto alpha = [&] { return Find("HUD/White")->GetComponent<engine::Image>()->color.a; };
    RunUntil(0.9);
    EXPECT_FLOAT_EQ(alpha(), 1);
    RunUntil(2.0);
    EXPECT_NEAR(alpha(), 0.5f, 0.03f);
    RunUntil(3.1);
    EXPECT_FLOAT_EQ(alpha(), 0);
}

TEST_F(HudTest, EveryPressPutsOutAnIconAndAFullMagazineStartsTheReloadPause) {
    Load();
    level_loading& hud = *level_loading::instance;
    EXPECT_EQ(hud.WhiteBullets, 2);
    Press();
    EXPECT_EQ(hud.WhiteBullets, 1);
    EXPECT_EQ(hud.bullet_count, 1);
    // Icons go out from the highest index down: with two rounds, I1 goes before I0.
    EXPECT_FALSE(Active("HUD/Icons/I1"));
    EXPECT_FALSE(hud.temp);

    game::Gun* gun = Find("Rifle")->GetComponent<game::Gun>();
    // Set before the last press, so that the pause has a zoom to interrupt.
    gun->Zooming = true;
    Press();
    // The second press brings bullet_count to the two stored rounds, and that starts the pause.
    EXPECT_TRUE(hud.temp);
    EXPECT_FALSE(hud.ReloadFlag);
    EXPECT_FALSE(Active("HUD/Fire"));
    EXPECT_FALSE(Active("HUD/Scope"));
    EXPECT_TRUE(Active("HUD/ReloadSound"));
    EXPECT_FALSE(SliderInteractable());
    EXPECT_TRUE(Reloading());
    EXPECT_FLOAT_EQ(
        Find("Rifle0Animation")->GetComponent<engine::Animation>()->GetState("Reload")->speed,
        1.1f);
    EXPECT_TRUE(hud.flag);
    const double started = Now();

    // Cleared during the pause; otherwise the final check would pass without anything being
    // restored.
    gun->Zooming = false;
    Press();  // a press during the pause still counts but has no icon to put out
    // Already 0 after the second press, and it must not go below that.
    EXPECT_EQ(hud.WhiteBullets, 0);
    // The pause lasts 3.5 s. Looking 0.05 s before and after fixes the length to within a few
    // frames.
    RunUntil(started + 3.45);
    EXPECT_FALSE(Active("HUD/Fire"));
    RunUntil(started + 3.55);
    EXPECT_TRUE(Active("HUD/Fire"));
    EXPECT_FALSE(hud.temp);
    EXPECT_TRUE(hud.ReloadFlag);
    // Both counters start over: no presses counted and two icons to put out, as after the first
    // load.
    EXPECT_EQ(hud.bullet_count, 0);
    EXPECT_EQ(hud.WhiteBullets, 2);
    EXPECT_EQ(LitIcons(), 2);
    EXPECT_TRUE(SliderInteractable());
    EXPECT_FALSE(Reloading());
    EXPECT_FALSE(Active("HUD/ReloadSound"));
    EXPECT_TRUE(gun->Zooming);  // the zoom the pause interrupted comes back
}

// The count of 3 is stored after the display has run two frames, so a value read once at the start
// would be out of date. The first press must put out I2, the last of three.
TEST_F(HudTest, IconsGoOutWhenTheRifleStoresItsMagazineAfterTheDisplayStarted) {
    // A fresh install: nothing stored yet when the display starts; the rifle writes its magazine
    // when it first becomes active, a frame later.
    Prefs::SetInt("level_num", 1);
    Prefs::SetInt("user", 1);
    Prefs::SetString("level_failed_complete", "null");
    LoadGameplay();
    Frames(2);
    Prefs::SetInt("NumOfBullets", 3);
    for (int i = 0; i < 3; ++i) Find("HUD/Icons/I" + std::to_string(i))->SetActive(true);
    Press();
    EXPECT_EQ(LitIcons(), 2);
    EXPECT_FALSE(Active("HUD/Icons/I2"));
    Press();
    EXPECT_EQ(LitIcons(), 1);
}

// For rifle 0 each larger magazine lights one more icon, from 2 up to the scene's four, so
// magazine 3 shows no more than magazine 2. Rifle 3 lights all four with its first magazine.
TEST_F(HudTest, ReloadRelightsTheIconsOfTheMagazine) {
    struct Case {
        int rifle, magazine, lit;
    };
    for (Case c : {Case{0, 0, 2}, Case{0, 1, 3}, Case{0, 2, 4}, Case{0, 3, 4}, Case{3, 0, 4}}) {
        SCOPED_TRACE(testing::Message() << "rifle " << c.rifle << " magazine " << c.magazine);
        // One stored round, so a single press starts the pause.
        Load(c.rifle, c.magazine, 1);
        Press();
        ASSERT_TRUE(level_loading::instance->temp);
        EXPECT_EQ(LitIcons(), 0);
        // Slightly longer than the 3.5 s pause, so the icons have been lit again.
        RunUntil(Now() + 3.6);
        EXPECT_EQ(LitIcons(), c.lit);
    }
}

// The pause is already running when the condition is set, so this is about its end. Waiting 5 s
// goes well past the usual 3.5 s.
TEST_F(HudTest, ReloadPauseStaysOnceTheLastTargetFellOrTheBulletCameraRuns) {
    for (int which : {0, 1}) {
        SCOPED_TRACE(which == 0 ? "last target fell" : "bullet camera");
        Load();
        Press();
        Press();
        ASSERT_TRUE(level_loading::instance->temp);
        if (which == 0)
            game::EnemyCounter::instance->TotalEnemies = 0;
        else
            game::Gun::dummyVar = 1;
        RunUntil(Now() + 5);
        EXPECT_TRUE(level_loading::instance->temp);
        EXPECT_FALSE(Active("HUD/Fire"));
        // dummyVar belongs to the class and not to the scene, so it is put back for whatever runs
        // next.
        game::Gun::dummyVar = 0;
    }
}

// The flag is stored after loading and before the presses, so it must be read when the magazine
// runs empty. The same two presses start the pause in the tests above.
TEST_F(HudTest, NoReloadPauseOnceTheStoredOutcomeFlagIsSet) {
    Load();
    Prefs::SetString("level_failed_complete", "complete");
    Press();
    Press();
    EXPECT_FALSE(level_loading::instance->temp);
    EXPECT_TRUE(Active("HUD/Fire"));
}

}  // namespace
}  // namespace mission_setup_test
