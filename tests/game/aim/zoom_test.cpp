// The zoom state behind the slider, its presentation, and how far the slider reaches.
#include "aim_world.h"

#include "core/stored_keys.h"
#include "engine/platform/prefs.h"
#include "engine/render/camera.h"
#include "engine/runtime/transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "shooting/rifle/gun.h"
#include "shooting/aim/my_zoom_script.h"
#include "shooting/aim/upgradation_work_on_levels.h"

#include <optional>

namespace aim_test {
namespace {

using game::MyZoomScript;
using game::UpgradationWorkOnLevels;

// Checks how the slider's value becomes the zoom state of the equipped rifle, how the rifle view
// moves to the scope, and how far the slider may go at each tutorial stage. Build wires two
// rifles, the slider and the display objects to one MyZoomScript; the tests then move the slider,
// run frames and read the results from the rifle and the display. Both the rifle choice and the
// tutorial stages come from stored settings, which have to be written before the components first
// run. The range is tested twice, as a plain table and through a scene.
class ZoomState : public AimWorld {
  protected:
    // Call it once, before anything else in a test. The argument is the stored first tutorial
    // stage, which decides whether zooming brings up the fire button.
    void Build(int tutorial1) {
        // Equips the second rifle, so a mix-up with the first entry of the list would show.
        // Rifle() relies on this index.
        engine::Prefs::SetInt(game::keys::gun, 1);
        engine::Prefs::SetInt(game::keys::Tutorial_lvl1, tutorial1);
        for (int i = 0; i < 2; ++i) {
            engine::GameObject* r = Child(nullptr, "Rifle " + std::to_string(i), false);
            rifles.push_back(r->AddComponent<game::Gun>());
        }
        loading = Child(nullptr, "Loading", false)->AddComponent<game::level_loading>();
        // True means ready to shoot here; the reload test sets it to false to block the zoom.
        loading->ReloadFlag = true;
        slider = Child(nullptr, "Slider")->AddComponent<engine::Slider>();
        slider->SetMaxValue(5);
        gunView = Child(nullptr, "GunView");
        // Starts off, while the zoom image starts on, so the first unzoomed frame has to change
        // both.
        gunView->AddComponent<engine::Camera>()->SetEnabled(false);
        text = Child(nullptr, "Zoom Text")->AddComponent<engine::Text>();
        zoomImage = Child(nullptr, "Zoom Image");
        fireButton = Child(nullptr, "Fire Button", false);
        effect = Child(nullptr, "Rifle View")->AddComponent<game::CameraZoominEffect>();
        effect->SetEnabled(false);
        zoom = Child(nullptr, "Zoom")->AddComponent<MyZoomScript>();
        // The order matters: the stored rifle number is the index into this list.
        for (game::Gun* r : rifles) zoom->MyGuns.emplace_back(r->gameObject());
        zoom->ZoomSlider = slider;
        zoom->GunView = gunView;
        zoom->ZoomingText = text;
        zoom->ZoomImage = zoomImage;
        zoom->Scr = loading;
        zoom->Scr1 = effect;
        zoom->FireButton = fireButton;
        Frames(1);
    }
    game::Gun* Rifle() const { return rifles[1]; }

    std::vector<game::Gun*> rifles;
    game::level_loading* loading = nullptr;
    engine::Slider* slider = nullptr;
    engine::GameObject* gunView = nullptr;
    engine::Text* text = nullptr;
    engine::GameObject* zoomImage = nullptr;
    engine::GameObject* fireButton = nullptr;
    game::CameraZoominEffect* effect = nullptr;
    MyZoomScript* zoom = nullptr;
};

TEST_F(ZoomState, ASliderAboveZeroZoomsTheEquippedRifleAndHidesItsModelLater) {
    Build(1);
    EXPECT_EQ(zoom->Gun.Get(), Rifle()->gameObject());
    EXPECT_TRUE(MyZoomScript::flag);
    EXPECT_EQ(zoom->Dummy, 2);  // not zoomed on the first frame
    EXPECT_EQ(text->text, "");
    EXPECT_TRUE(gunView->GetComponent<engine::Camera>()->enabled());
    EXPECT_FALSE(zoomImage->activeSelf());
    EXPECT_FALSE(Rifle()->HideGunWhileZooming);

    slider->SetValue(0.5f);
    Frames(1);
    EXPECT_TRUE(Rifle()->Zooming);
    EXPECT_FALSE(rifles[0]->Zooming);
    EXPECT_EQ(zoom->Dummy, 1);
    EXPECT_TRUE(effect->enabled());
    EXPECT_TRUE(fireButton->activeSelf());
    // The label rounds up to whole steps: 0.5 shows 1x, exactly 1 also shows 1x, and 2.3 shows 3x.
    EXPECT_EQ(text->text, "1x");
    // The model is hidden about 0.2 s after the zoom begins: not yet after one frame and 0.15 s,
    // but done 0.05 s later.
    Seconds(0.15f);
    EXPECT_FALSE(Rifle()->HideGunWhileZooming);
    Seconds(0.05f);
    EXPECT_TRUE(Rifle()->HideGunWhileZooming);
    slider->SetValue(2.3f);
    Frames(1);
    EXPECT_EQ(text->text, "3x");
}

TEST_F(ZoomState, BackAtZeroEverythingResetsAndThePresentationStopsHalfASecondLater) {
    Build(1);
    slider->SetValue(2);
    // Long enough for the delayed hiding of the model to have happened, so the return to zero has
    // something to undo.
    Seconds(0.5f);
    // These three values are disturbed by hand, so the checks below pass only if the return to
    // zero really writes them back.
    Rifle()->ZoomCrosshairSize = 40;
    gunView->GetComponent<engine::Camera>()->SetEnabled(false);
    zoomImage->SetActive(true);
    slider->SetValue(0);
    Frames(1);
    EXPECT_FALSE(Rifle()->Zooming);
    EXPECT_FALSE(fireButton->activeSelf());
    EXPECT_EQ(text->text, "");
    EXPECT_FALSE(Rifle()->HideGunWhileZooming);
    EXPECT_FLOAT_EQ(Rifle()->ZoomCrosshairSize, 0);
    EXPECT_TRUE(gunView->GetComponent<engine::Camera>()->enabled());
    EXPECT_FALSE(zoomImage->activeSelf());
    EXPECT_TRUE(MyZoomScript::flag);
    // With the frame already run this is about 0.47 s after the return to zero; the next wait
    // passes half a second.
    Seconds(0.45f);
    EXPECT_TRUE(effect->enabled());
    Seconds(0.1f);
    EXPECT_FALSE(effect->enabled());
}

TEST_F(ZoomState, NoZoomWhileReloadingAndNoFireButtonBeforeTheFirstTutorial) {
    Build(0);
    slider->SetValue(1);
    Frames(1);
    EXPECT_TRUE(Rifle()->Zooming);
    EXPECT_FALSE(fireButton->activeSelf());  // a new player shoots from the coach's button
    // The slider stays at 1, so only the reload can end the zoom here; the label still shows 1x
    // because it follows the slider.
    loading->ReloadFlag = false;
    Frames(1);
    EXPECT_FALSE(Rifle()->Zooming);
    EXPECT_EQ(text->text, "1x");
}

TEST_F(ZoomState, ThePresentationMovesToTheScopeAndBack) {
    Build(1);
    engine::GameObject* scope = Child(nullptr, "Scope Point");
    // The moving view finds its target by this tag, since the test never assigns Scope itself.
    scope->SetTag("TavrinScope");
    scope->transform()->SetPosition({0, 0, 3});
    engine::GameObject* overlay = Child(nullptr, "Scope Overlay");
    engine::GameObject* holder = Child(nullptr, "Rifle View 2");
    auto* moving = holder->AddComponent<game::CameraZoominEffect>();
    for (game::Gun* r : rifles) moving->MyGuns.emplace_back(r->gameObject());
    moving->MyScope = overlay;
    // Gives the view time to look up the scope and the rifle before they are checked.
    Seconds(0.15f);
    EXPECT_EQ(moving->Scope.Get(), scope);
    EXPECT_EQ(moving->Gun.Get(), Rifle()->gameObject());
    EXPECT_EQ(overlay->transform()->localScale(), engine::Vector3(0, 0, 0));

    Rifle()->Zooming = true;
    // Left enabled, it would see its slider at 0 and clear the Zooming flag that the test has just
    // set.
    zoom->SetEnabled(false);  // hold the zoom state still
    Seconds(1);
    // With the scope at z = 3 the view eases to 1.5, and unzoomed it settles at 0.5 rather than at
    // its starting point; the tolerance covers what is left of the easing.
    EXPECT_NEAR(holder->transform()->position().z, 1.5f, 0.03f);
    Rifle()->Zooming = false;
    Seconds(1);
    EXPECT_NEAR(holder->transform()->position().z, 0.5f, 0.03f);
}

TEST(ZoomRange, SliderMaximumByTutorialStageRifleAndScope) {
    struct Case {
        int t1, t2, t3, rifle, scope;
        // Empty means that the combination is not listed, so there is no range to apply.
        std::optional<int> maximum;
        bool redDot;
    };
    // Rows that differ in one column isolate its effect: for rifle 0 with all stages done, scope
    // levels 1, 2 and 3 give 3, 4 and 5, while level 4 has no entry.
    const Case cases[] = {
        {0, 0, 0, 0, 0, 1, false},  // the first mission of a new player
        {0, 1, 0, 2, 3, 1, false},  //   whatever else is stored
        {1, 0, 0, 0, 0, 2, false},
        {1, 1, 0, 0, 0, 3, false},  // after the first two tutorial missions
        {1, 1, 1, 0, 0, 3, true},
        {1, 1, 1, 0, 1, 3, true},
        {1, 1, 1, 0, 2, 4, true},  // rifle 0 with scope level 2
        {1, 1, 1, 0, 3, 5, true},
        {1, 1, 1, 1, 0, 5, true},
        {1, 1, 1, 2, 3, 7, true},
        {1, 1, 1, 0, 4, std::nullopt, false},
        {1, 1, 1, 3, 0, std::nullopt, false},
        {2, 0, 0, 0, 0, std::nullopt, false},
        {1, 1, 2, 0, 0, std::nullopt, false},
    };
    for (const Case& c : cases) {
        const auto range = UpgradationWorkOnLevels::RangeFor(c.t1, c.t2, c.t3, c.rifle, c.scope);
        SCOPED_TRACE(testing::Message()
                     << c.t1 << c.t2 << c.t3 << " rifle " << c.rifle << " scope " << c.scope);
        // A mismatch has to stop the test here, because the lines below dereference both
        // optionals. The trace above names the failing row.
        ASSERT_EQ(range.has_value(), c.maximum.has_value());
        if (!range) continue;
        EXPECT_EQ(range->sliderMaximum, *c.maximum);
        EXPECT_EQ(range->redDot, c.redDot);
    }
}

class ZoomRangeOnLevel : public AimWorld {
  protected:
    void Run() {
        sliderObject = Child(nullptr, "Slider");
        slider = sliderObject->AddComponent<engine::Slider>();
        // The table never yields 9, so a slider still at 9 was left alone.
        slider->SetMaxValue(9);
        redDot = Child(nullptr, "Red Dot", false);
        // The references are assigned after the component is added, so its work has to wait for
        // the frame that follows.
        auto* range = Child(nullptr, "Upgrades")->AddComponent<UpgradationWorkOnLevels>();
        range->ZoomSlider = sliderObject;
        range->RedDot = redDot;
        Frames(1);
    }
    engine::GameObject* sliderObject = nullptr;
    engine::Slider* slider = nullptr;
    engine::GameObject* redDot = nullptr;
};

TEST_F(ZoomRangeOnLevel, SetsTheSceneSliderAndShowsTheRedDot) {
    for (const char* key :
         {game::keys::Tutorial_lvl1, game::keys::Tutorial_lvl2, game::keys::Tutorial_lvl3})
        engine::Prefs::SetInt(key, 1);
    // No rifle is stored, which counts as rifle 0; with scope level 2 this is the table row whose
    // maximum is 4.
    engine::Prefs::SetInt(game::keys::GunScope1, 2);
    Run();
    EXPECT_FLOAT_EQ(slider->maxValue(), 4);
    EXPECT_TRUE(redDot->activeSelf());
}

TEST_F(ZoomRangeOnLevel, AnUnlistedCombinationKeepsTheScenesMaximum) {
    // The third stage is set without the first two, together with a rifle beyond the table, so no
    // range is found.
    engine::Prefs::SetInt(game::keys::Tutorial_lvl3, 1);
    engine::Prefs::SetInt(game::keys::gun, 5);
    Run();
    EXPECT_FLOAT_EQ(slider->maxValue(), 9);
    EXPECT_FALSE(redDot->activeSelf());
}

}  // namespace
}  // namespace aim_test
