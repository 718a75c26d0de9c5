/*
 * Runs a fill bar through three states kept in temp and temp_1: recharging (temp set), idle (only
 * temp_1 set) and draining (both clear). Start begins with a recharge, a full bar goes idle, the
 * focus key starts the drain, and an empty bar recharges again. Each state acts on the look
 * controller's breath target and the global time scale.
 */
#include "shooting/aim/stealth_recovery.h"

#include "core/tags.h"
#include "core/touch_controls.h"
#include "engine/input/input.h"
#include "engine/window/key_code.h"
#include "engine/platform/log.h"
#include "engine/runtime/time.h"
#include "shooting/rifle/gun.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Stealth_recovery)

void Stealth_recovery::Start() {
    temp = true;
    if (engine::GameObject* player = engine::GameObject::FindWithTag(tags::kPlayer))
        if (auto* look = player->GetComponent<FPSController>()) fps = look;
    if (!fps)
        engine::LogWarn("Stealth_recovery: no look controller on the player; focus has no effect");
}

void Stealth_recovery::SetBreathTarget(float value) {
    if (FPSController* look = fps.Get()) look->breathHolderValtarget = value;
}

// At 0.05 per second an empty bar takes about 20 seconds to fill.
void Stealth_recovery::Recharge(engine::Image& bar) {
    bar.SetFillAmount(bar.fillAmount() + kRechargeRate * engine::Time::deltaTime());
    SetBreathTarget(1);
    engine::Time::SetTimeScale(1);
    if (bar.fillAmount() >= 1) {
        temp = false;
        temp_1 = true;
    }
}

void Stealth_recovery::Update() {
    engine::GameObject* barObject = stealth.Get();
    engine::Image* bar = barObject ? barObject->GetComponent<engine::Image>() : nullptr;
    // Leaves before the time scale or breath target is touched; the warning is given once, not
    // every frame.
    if (!bar) {
        if (!warnedNoBar_)
            engine::LogWarn("Stealth_recovery: 'stealth' has no filled image; focus is off");
        warnedNoBar_ = true;
        return;
    }

    static const engine::KeyCode focusKey =
        engine::KeyCodeFromName(controls::kKeyP).value_or(engine::KeyCode::P);
    // The full-bar test makes this a trigger: once draining, the bar runs down whether or not the
    // key stays pressed.
    if (engine::Input::GetKey(focusKey) && bar->fillAmount() >= 1) temp = temp_1 = false;

    if (temp) {
        Recharge(*bar);
        return;
    }
    if (temp_1) return;

    // Frame time is scaled, so at half speed the bar loses 0.2 per real second and lasts about
    // five seconds instead of two and a half.
    bar->SetFillAmount(bar->fillAmount() - kDrainRate * engine::Time::deltaTime());
    // During the bullet camera the world's speed belongs to it.
    if (Gun::Active) engine::Time::SetTimeScale(kFocusTimeScale);
    SetBreathTarget(0);
    if (bar->fillAmount() <= kEmpty) {
        engine::Time::SetTimeScale(1);
        SetBreathTarget(1);
        // temp is tested before temp_1 in Update, so setting both still means recharging.
        temp = temp_1 = true;
        Recharge(*bar);
    }
}

void Stealth_recovery::Reflect(engine::TypeBuilder<Stealth_recovery>& t) {
    t.Field("stealth", &Stealth_recovery::stealth)
        .Field("fps", &Stealth_recovery::fps)
        .Field("temp", &Stealth_recovery::temp)
        .Field("temp_1", &Stealth_recovery::temp_1);
}

}  // namespace game
