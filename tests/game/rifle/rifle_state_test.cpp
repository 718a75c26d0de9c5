// The magazine, the bolt and reload cycle, the zoom and the scope overlay.
#include "rifle_world.h"

#include "core/stored_keys.h"
#include "engine/platform/prefs.h"

namespace rifle_test {
namespace {

using game::Gun;

// `rounds` is the expected capacity, and the same number is checked in the stored values, in the
// rifle's fields and in the lit icons.
struct MagazineCase {
    int rifle;
    int magazineLevel;
    int rounds;
};

class Magazine : public RifleWorld, public ::testing::WithParamInterface<MagazineCase> {};

// Icons light from the left: with 3 rounds, icons 0 to 2 are active and icon 3 is not. `Build`
// creates all of them inactive, so a lit one was lit by the rifle.
TEST_P(Magazine, RoundsPerMagazineFollowTheRifleAndItsMagazineLevel) {
    const MagazineCase& c = GetParam();
    Build(3, c.rifle, c.magazineLevel);
    EXPECT_EQ(engine::Prefs::GetInt(game::keys::NumOfBullets), c.rounds);
    EXPECT_EQ(engine::Prefs::GetInt(game::keys::ammo_pack), c.rounds);
    EXPECT_EQ(engine::Prefs::GetInt(game::keys::bullet_count), c.rounds);
    EXPECT_EQ(gun->Clip, c.rounds);
    EXPECT_EQ(gun->ClipSize, c.rounds);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(bulletIcons[i]->activeSelf(), i < c.rounds) << "icon " << i;
}

// Rifle 0 holds 2 rounds and gains one for each magazine level up to 4, so levels 2 and 3 give the
// same result. Rifle 3 already has 4 at level 0.
INSTANTIATE_TEST_SUITE_P(Table, Magazine,
                         ::testing::Values(MagazineCase{0, 0, 2}, MagazineCase{0, 1, 3},
                                           MagazineCase{0, 2, 4}, MagazineCase{0, 3, 4},
                                           MagazineCase{3, 0, 4}));

using RifleCycle = RifleWorld;

// Follows the rounds through a magazine of 2. The bolt moves one round from `Clip` into the
// chamber, `AmmoIn`, so `Clip` goes 2, 1, 0 over the first two shots, and the third shot finds
// nothing to chamber and asks for a reload.
TEST_F(RifleCycle, EachShotWorksTheBoltAndAnEmptyMagazineReloads) {
    Build(3, 0, 0, true);
    gun->Shoot();
    EXPECT_EQ(gun->gunState, Gun::kCooldown);
    gun->Shoot();  // no round in the chamber: nothing
    EXPECT_EQ(gun->AmmoIn, 0);

    Seconds(0.6f);  // the cooldown ends at 0.8 s on the clock
    EXPECT_EQ(gun->gunState, Gun::kBolt);
    EXPECT_EQ(gun->Clip, 1);
    // 0.7 s is longer than the 0.6 s bolt clip that the fixture writes, so the bolt has finished
    // by the check.
    Seconds(0.7f);
    EXPECT_EQ(gun->gunState, Gun::kReady);
    EXPECT_EQ(gun->AmmoIn, 1);
    EXPECT_TRUE(gun->boltout);
    EXPECT_EQ(Count("Shell(Clone)"), 1);

    gun->Shoot();
    // 1.3 s spans the cooldown and the bolt in one go, the same 0.6 s and 0.7 s as above.
    Seconds(1.3f);
    EXPECT_EQ(gun->Clip, 0);
    EXPECT_EQ(gun->AmmoIn, 1);
    gun->Shoot();  // the last round: the magazine is empty
    EXPECT_EQ(gun->gunState, Gun::kReloadRequest);
    Frames(2);
    EXPECT_EQ(gun->gunState, Gun::kReloading);
    // Enough for the 1.0 s reload clip followed by the 0.6 s bolt clip.
    Seconds(1.8f);
    EXPECT_EQ(gun->Clip, 1);  // refilled to 2, then one round went into the chamber
    EXPECT_EQ(gun->AmmoIn, 1);
    Seconds(5);
    EXPECT_EQ(Count("Shell(Clone)"), 0);  // spent cases are removed after 5 s
}

TEST_F(RifleCycle, AReloadWithoutInfiniteAmmunitionTakesFromTheSpareRounds) {
    // Stored before `Build`, because the rifle goes live there. Refilling a magazine of 2 from
    // these 3 rounds leaves the `AmmoPack` of 1 checked below.
    engine::Prefs::SetInt(game::keys::ammo, 3);
    Build(3, 0, 0, true);
    gun->InfinityAmmo = false;
    gun->Reload();
    EXPECT_EQ(gun->Clip, 0);
    EXPECT_EQ(gun->gunState, Gun::kReloadRequest);
    Seconds(1.8f);
    EXPECT_EQ(gun->AmmoPack, 1);
    // The sum is checked, not each part, since chambering a round only moves it from one to the
    // other.
    EXPECT_EQ(gun->Clip + gun->AmmoIn, 2);

    gun->AmmoPack = 0;
    gun->gunState = Gun::kReloadRequest;
    Frames(1);
    EXPECT_NE(gun->gunState, Gun::kReloading);  // nothing to reload with
}

// The slider value is an index into the fixture's zoom list {40, 30, 20, 10}, so 2 means a field
// of view of 20. The zoom sensitivity follows from it: 0.16 / 10 * 20 = 0.32.
TEST_F(RifleCycle, ZoomEasesTheFieldOfViewAndSetsTheLook) {
    Build(3, 0, 0, true);
    EXPECT_EQ(rangeText->text, "10 ft");
    gun->Zooming = true;
    slider->SetValue(2);
    Seconds(2);
    EXPECT_NEAR(camera->fieldOfView, 20, 0.01f);
    EXPECT_EQ(rangeText->text, "80 ft");
    EXPECT_FLOAT_EQ(gun->MouseSensitiveZoom, 1 * 0.16f / 10 * 20);
    EXPECT_FLOAT_EQ(FloatField(*look, "sensitivityX"), 9);
    EXPECT_FLOAT_EQ(FloatField(*look, "delayMouse"), 4);
    EXPECT_FLOAT_EQ(FloatField(*look, "sensitivityXMult"), gun->MouseSensitiveZoom);
    EXPECT_TRUE(BoolField(*look, "Noise"));
    if (auto* probe = dynamic_cast<LookControllerProbe*>(look)) {
        ASSERT_FALSE(probe->hideGunCalls.empty());
        EXPECT_FALSE(probe->hideGunCalls.back());
    }

    slider->SetValue(7);  // a slider reaching past the list holds the last step
    Seconds(2);
    EXPECT_NEAR(camera->fieldOfView, 10, 0.01f);

    gun->Zooming = false;
    Frames(1);
    // The range text returns after one frame, whereas the field of view needs time to ease back to
    // 60.
    EXPECT_EQ(rangeText->text, "10 ft");
    Seconds(2);
    EXPECT_NEAR(camera->fieldOfView, 60, 0.01f);
    EXPECT_FLOAT_EQ(FloatField(*look, "sensitivityX"), 15);
    EXPECT_FLOAT_EQ(FloatField(*look, "delayMouse"), 6);
    EXPECT_FALSE(BoolField(*look, "Noise"));
}

// Trace of the slider: the toggle goes from 0 to 1, three steps give 2, 3 and 3 again, and the
// next toggle leaves the zoom at 0. A step down from 0 stays there, and with `Active` false a step
// up is ignored.
TEST_F(RifleCycle, ZoomStepsStayWithinTheSlider) {
    Build(3);
    gun->ZoomToggle();
    EXPECT_TRUE(gun->Zooming);
    EXPECT_EQ(slider->value(), 1);
    gun->ZoomDelta(1);
    gun->ZoomDelta(1);
    gun->ZoomDelta(1);
    EXPECT_EQ(slider->value(), 3);
    gun->ZoomToggle();  // past the last step: back to no zoom
    EXPECT_FALSE(gun->Zooming);
    EXPECT_EQ(slider->value(), 0);
    gun->ZoomDelta(-1);
    EXPECT_EQ(slider->value(), 0);
    Gun::Active = false;
    gun->ZoomDelta(1);
    EXPECT_EQ(slider->value(), 0);
}

TEST_F(RifleCycle, ASliderCappedBelowTheLastStepHoldsAtItsTop) {
    // A new player's first mission caps the slider at 1: zooming in keeps it there.
    Build(3);
    slider->SetMaxValue(1);
    slider->SetValue(1);
    gun->ZoomToggle();
    EXPECT_TRUE(gun->Zooming);
    EXPECT_EQ(slider->value(), 1);
}

TEST_F(RifleCycle, TheScopeOpensAfterFourTenthsOfASecond) {
    Build(3);
    gun->Zooming = true;
    Frames(1);
    EXPECT_TRUE(scope->activeSelf());
    EXPECT_TRUE(stealthButton->activeSelf());  // from mission index 3 on
    // The scope object is active from the first frame but has zero size, so it becomes visible
    // only when the scale is set.
    EXPECT_EQ(scope->transform()->localScale(), engine::Vector3(0, 0, 0));
    Seconds(0.45f);
    EXPECT_NEAR(scope->transform()->localScale().x, 1.1f, 1e-5f);
    gun->Zooming = false;
    Frames(1);
    EXPECT_FALSE(scope->activeSelf());
    EXPECT_FALSE(stealthButton->activeSelf());
    EXPECT_TRUE(gun->ScopeFlag);
}

// Together with the test above this pins the boundary: the button is absent at index 2 and present
// at 3.
TEST_F(RifleCycle, NoFocusButtonBeforeMissionThree) {
    Build(2);
    gun->Zooming = true;
    Frames(1);
    EXPECT_TRUE(scope->activeSelf());
    EXPECT_FALSE(stealthButton->activeSelf());
}

// `Build` puts the model at y = -0.3, and the rifle keeps that as its base pose. It settles near
// -0.3 + 0.015 = -0.285, and switching it off drops it a full unit below the base, to -1.3.
TEST_F(RifleCycle, TheModelRisesFromItsLoweredPoseWithTheSway) {
    Build(3);
    EXPECT_NEAR(gun->positionTemp.y, -0.3f, 1e-5f);
    Seconds(3);
    EXPECT_NEAR(rifleObject->transform()->localPosition().y, -0.3f + 0.05f * 0.3f, 0.01f);

    gun->SetActive(false);
    EXPECT_FALSE(rifleObject->activeSelf());
    EXPECT_FALSE(Gun::Active);
    EXPECT_NEAR(rifleObject->transform()->localPosition().y, -1.3f, 1e-5f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, gun->fovTemp);
}

}  // namespace
}  // namespace rifle_test
