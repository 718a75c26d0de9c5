/*
 * Each frame turns the slider's value and the level's loaded flag into one zoom state and passes
 * it to the rifle, the fire button, the zoom effect and the text. Two changes lag behind through
 * Invoke: MyFun hides the rifle model after a zoom begins, and MyFun1 stops the effect after it
 * ends. Dummy and the class-wide flag keep those calls from being queued again on every frame.
 * Start has to choose the rifle first, because Update reaches it through Gun.
 */
#include "shooting/aim/my_zoom_script.h"

#include "core/stored_keys.h"
#include "engine/platform/prefs.h"
#include "engine/render/camera.h"
#include "engine/runtime/show.h"
#include "engine/runtime/statics.h"
#include "shooting/rifle/gun.h"

#include <cmath>

namespace game {

ENGINE_REGISTER_COMPONENT(MyZoomScript)

bool MyZoomScript::flag = false;
ENGINE_STATIC_FIELD(MyZoomScript, flag);

// Rounding up means a barely raised slider already reads "1x": 0.2 gives "1x", 2.1 gives "3x" and
// 3 stays "3x".
std::string MyZoomScript::ZoomText(float sliderValue) {
    if (sliderValue == 0) return "";
    return std::to_string(static_cast<int>(std::ceil(sliderValue))) + "x";
}

game::Gun* MyZoomScript::Rifle() const {
    engine::GameObject* rifle = Gun.Get();
    return rifle ? rifle->GetComponent<game::Gun>() : nullptr;
}

void MyZoomScript::Start() {
    Gun = EquippedRifle(MyGuns, Gun.Get(), "MyZoomScript");
    flag = true;
    Dummy = 0;
}

void MyZoomScript::Update() {
    engine::Slider* slider = ZoomSlider.Get();
    const float value = slider ? slider->value() : 0;
    // An assigned Scr wins over the shared instance; with neither, loaded stays false and no zoom
    // can begin.
    level_loading* loading = Scr ? Scr.Get() : level_loading::instance.Get();
    const bool loaded = loading && loading->ReloadFlag;
    game::Gun* rifle = Rifle();

    // A value above 0 also proves the slider exists, which the unchecked use of it below relies
    // on.
    if (value > 0 && loaded) {
        // Repeated on every zoomed frame, so a MyFun1 still pending from the previous zoom is
        // undone by the next Update.
        if (CameraZoominEffect* effect = Scr1.Get()) effect->SetEnabled(true);
        if (rifle) rifle->Zooming = true;
        Dummy = 1;
        // Not while the rifle has taken the slider away (an innocent hit, a decisive shot): the
        // value stays up, but the shot is over.
        const bool sliderInPlay = slider->gameObject()->activeInHierarchy();
        if (engine::Prefs::GetInt(keys::Tutorial_lvl1) == 1 && sliderInPlay)
            engine::ShowIfThere(FireButton, true);
    } else {
        engine::ShowIfThere(FireButton, false);
        if (rifle) rifle->Zooming = false;
        // Only the first frame after a zoom finds Dummy at 1; at 0 or 2 there is no effect to wind
        // down.
        if (Dummy == 1) Invoke("MyFun1", kEffectOffDelay);
        Dummy = 2;
    }

    if (rifle && rifle->Zooming && flag) {
        flag = false;
        Invoke("MyFun", kHideRifleDelay);
    }

    engine::Text* text = ZoomingText.Get();
    if (value != 0) {
        if (text) text->SetText(ZoomText(value));
        return;
    }
    // Only a slider at 0 rearms the flag. If the rifle becomes unloaded with the slider still up,
    // the text stays and the model is not brought back here.
    flag = true;
    engine::ShowIfThere(ZoomImage, false);
    if (rifle) {
        rifle->HideGunWhileZooming = false;
        rifle->ZoomCrosshairSize = 0;
    }
    if (engine::GameObject* view = GunView.Get())
        if (auto* cam = view->GetComponent<engine::Camera>()) cam->SetEnabled(true);
    if (text) text->SetText("");
}

void MyZoomScript::MyFun() {
    if (game::Gun* rifle = Rifle()) rifle->HideGunWhileZooming = true;
}

void MyZoomScript::MyFun1() {
    if (CameraZoominEffect* effect = Scr1.Get()) effect->SetEnabled(false);
}

void MyZoomScript::Reflect(engine::TypeBuilder<MyZoomScript>& t) {
    t.Field("MyGuns", &MyZoomScript::MyGuns)
        .Field("Gun", &MyZoomScript::Gun)
        .Field("ZoomSlider", &MyZoomScript::ZoomSlider)
        .Field("GunView", &MyZoomScript::GunView)
        .Field("ZoomingText", &MyZoomScript::ZoomingText)
        .Field("ZoomImage", &MyZoomScript::ZoomImage)
        .Field("Scr", &MyZoomScript::Scr)
        .Field("Scr1", &MyZoomScript::Scr1)
        .Field("Dummy", &MyZoomScript::Dummy)
        .Field("FireButton", &MyZoomScript::FireButton)
        .Method("MyFun", &MyZoomScript::MyFun)
        .Method("MyFun1", &MyZoomScript::MyFun1);
}

}  // namespace game
