// The focus bar: hold P on a full bar for half speed and no sway until it runs dry, then 20 s of
// recharge during which the game runs at full speed.
#include "aim_world.h"

#include "engine/runtime/time.h"
#include "engine/ui/graphic.h"
#include "shooting/rifle/gun.h"
#include "shooting/aim/stealth_recovery.h"

namespace aim_test {
namespace {

using engine::Time;

class Focus : public AimWorld {
  protected:
    void SetUp() override {
        engine::GameObject* player = Child(nullptr, "Player");
        player->SetTag("Player");
        look = player->AddComponent<game::FPSController>();
        engine::GameObject* barObject = Child(nullptr, "Focus Bar");
        bar = barObject->AddComponent<engine::Image>();
        bar->type = engine::ImageType::Filled;
        focus = Child(nullptr, "Focus")->AddComponent<game::Stealth_recovery>();
        focus->stealth = barObject;
        Frames(2);
    }
    void Hold(bool held) { Key(engine::KeyCode::P, held); }

    game::FPSController* look = nullptr;
    engine::Image* bar = nullptr;
    game::Stealth_recovery* focus = nullptr;
};

TEST_F(Focus, AFullBarIsIdleAndFocusingHalvesTheSpeedAndStillsTheSway) {
    EXPECT_EQ(focus->fps.Get(), look);
    EXPECT_FALSE(focus->temp);
    EXPECT_TRUE(focus->temp_1);
    Hold(true);
    Frames(1);
    Hold(false);  // one touch starts it; it runs until the bar is empty
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    EXPECT_FLOAT_EQ(look->breathHolderValtarget, 0);
    Frames(20);
    EXPECT_LT(look->breathHolderVal, 0.2f);  // the sway factor falls within a few frames

    // About 5 s of real time at half speed (0.99 of the bar at 0.4 a second, at half speed).
    Seconds(4.4f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    EXPECT_FALSE(focus->temp);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(focus->temp);
    EXPECT_FLOAT_EQ(look->breathHolderValtarget, 1);
    EXPECT_LT(bar->fillAmount(), 0.05f);
}

TEST_F(Focus, RechargingTakesTwentySecondsAtFullSpeedAndIgnoresTheKey) {
    bar->SetFillAmount(0);
    focus->temp = true;
    focus->temp_1 = false;
    Hold(true);  // not full: no effect
    Time::SetTimeScale(0.3f);
    Frames(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);  // set back every frame while recharging
    Time::SetTimeScale(0.3f);
    Frames(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    Hold(false);
    Seconds(19.5f);
    EXPECT_TRUE(focus->temp);
    Seconds(0.6f);
    EXPECT_FALSE(focus->temp);
    EXPECT_TRUE(focus->temp_1);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1);
}

TEST_F(Focus, WithTheRifleInactiveFocusStillsTheSwayButLeavesTheSpeed) {
    game::Gun::Active = false;
    Time::SetTimeScale(0.2f);  // the bullet camera's slow motion
    Hold(true);
    Frames(3);
    Hold(false);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
    EXPECT_FLOAT_EQ(look->breathHolderValtarget, 0);
    game::Gun::Active = true;
}

}  // namespace
}  // namespace aim_test
