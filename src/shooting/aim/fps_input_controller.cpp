/*
 * Polls the input axes, buttons and keys once per frame and passes them to the look controller and
 * the gun handler. Look and walk values are forwarded continuously, firing passes through a timed
 * lock, and the slider's position is turned into single zoom calls by the temp, temp1 and count
 * latches. Either receiver may be absent, in which case its part is skipped.
 */
#include "shooting/aim/fps_input_controller.h"

#include "core/touch_controls.h"
#include "engine/window/key_code.h"
#include "engine/input/touch_button.h"
#include "engine/window/application.h"

namespace game {

ENGINE_REGISTER_COMPONENT(FPSInputController)

namespace {

constexpr int kFrameRate = 60;

engine::KeyCode Key(const char* name) {
    // A name the engine does not know becomes None instead of an error.
    return engine::KeyCodeFromName(name).value_or(engine::KeyCode::None);
}

bool Pressed(const char* key) {
    return engine::Input::GetKeyDown(Key(key));
}

}  // namespace

void FPSInputController::Awake() {
    if (!gunHanddle) gunHanddle = GetComponent<GunHanddle>();
    if (!FPSmotor) FPSmotor = GetComponent<FPSController>();
    // Nothing happens yet: no rifle is current before the switcher starts.
    if (GunHanddle* guns = gunHanddle.Get()) guns->ZoomToggle();
}

void FPSInputController::Start() {
    // Clears the zoom latches; with count at 0, a slider resting at 0 does not trigger a zoom-out
    // before the first zoom-in.
    temp = temp1 = false;
    count = 0;
    engine::Application::targetFrameRate = kFrameRate;
    engine::Cursor::lockState = engine::CursorLockMode::Locked;
    engine::Cursor::visible = false;
}

void FPSInputController::Update() {
    using engine::Input;
    if (FPSController* look = FPSmotor.Get()) {
        look->mouseDirection = {Input::GetAxis(controls::kMouseX),
                                Input::GetAxis(controls::kMouseY)};
        look->Move({Input::GetAxis(controls::kHorizontal), 0, Input::GetAxis(controls::kVertical)});
        look->Jump(Input::GetButton(controls::kJump));
    }
    Fire();
    // The desktop's zoom toggle ("Fire2") and wheel move the zoom slider itself (a SliderInput on
    // it), so the slider stays the one zoom state that the zoom script follows.
    FollowSlider();
    // Keys dereferences the gun handler without testing it, so this check must stay in front of
    // the call.
    if (gunHanddle) Keys();
}

void FPSInputController::Fire() {
    // The button is read as held, so keeping it down fires again each time the lock opens, at
    // least kShootDeadTime apart. The lock closes even when there is no gun handler.
    if (engine::Input::GetButton(controls::kFire1) && ShootButtonFlag) {
        if (GunHanddle* guns = gunHanddle.Get()) guns->Shoot();
        ShootButtonFlag = false;
        Invoke("SetShootFlag", kShootDeadTime);
    }
    if (engine::GameObject* button = FireButton.Get())
        if (auto* touch = button->GetComponent<engine::TouchButton>())
            touch->SetEnabled(ShootButtonFlag);
}

void FPSInputController::FollowSlider() {
    engine::Slider* slider = s.Get();
    GunHanddle* guns = gunHanddle.Get();
    if (!slider || !guns) return;
    const float v = slider->value();
    if (v >= 1 && !temp) {
        temp = true;
        temp1 = false;
        ++count;
        guns->ZoomToggle();
    }
    if (v == 0 && !temp1 && count >= 1) {
        guns->Zoom();
        temp = false;
        temp1 = true;
    }
}

// Each key acts on the frame it goes down, so holding one gives a single reload, switch or offset
// step.
void FPSInputController::Keys() {
    GunHanddle& guns = *gunHanddle.Get();
    if (Pressed(controls::kKeyR)) guns.Reload();
    if (Pressed(controls::kKeyQ)) guns.SwitchGun();
    if (Pressed(controls::kKeyZ)) guns.OffsetAdjust({0, -1});
    if (Pressed(controls::kKeyX)) guns.OffsetAdjust({0, 1});
    if (Pressed(controls::kKeyC)) guns.OffsetAdjust({-1, 0});
    if (Pressed(controls::kKeyV)) guns.OffsetAdjust({1, 0});
}

void FPSInputController::SetShootFlag() {
    ShootButtonFlag = true;
}

void FPSInputController::Reflect(engine::TypeBuilder<FPSInputController>& t) {
    t.Field("gunHanddle", &FPSInputController::gunHanddle)
        .Field("FPSmotor", &FPSInputController::FPSmotor)
        .Field("s", &FPSInputController::s)
        .Field("temp", &FPSInputController::temp)
        .Field("temp1", &FPSInputController::temp1)
        .Field("count", &FPSInputController::count)
        .Field("FireButton", &FPSInputController::FireButton)
        .Field("ShootButtonFlag", &FPSInputController::ShootButtonFlag)
        .Method("SetShootFlag", &FPSInputController::SetShootFlag);
}

}  // namespace game
