/*
 * Moves a factor between 0 and 1 over time and shows it, eased, on a transform. OnEnable joins the
 * active set and arms the delay; Step uses up the delay, advances factor_ along direction_,
 * handles the ends by style and calls Show, which each subclass maps to its own property. factor_
 * itself stays uneased, so a change of direction halfway carries on from the same place.
 */
#include "engine/anim/tween.h"

#include "engine/runtime/active_set.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/time.h"
#include "engine/runtime/transform.h"

#include <cmath>

namespace engine {

ENGINE_REGISTER_COMPONENT(Tweener)
ENGINE_REGISTER_COMPONENT(TweenPosition)
ENGINE_REGISTER_COMPONENT(TweenRotation)
ENGINE_REGISTER_COMPONENT(TweenScale)

void Tweener::Reflect(TypeBuilder<Tweener>& t) {
    t.Field("duration", &Tweener::duration)
        .Field("delay", &Tweener::delay)
        .Field("style", &Tweener::style)
        .Field("ease", &Tweener::ease)
        .Field("ignoreTimeScale", &Tweener::ignoreTimeScale)
        .Field("restartOnEnable", &Tweener::restartOnEnable)
        .Field("eventReceiver", &Tweener::eventReceiver)
        .Field("callWhenFinished", &Tweener::callWhenFinished)
        .Method("PlayForward", &Tweener::PlayForward)
        .Method("PlayReverse", &Tweener::PlayReverse)
        .Method("ResetToBeginning", &Tweener::ResetToBeginning);
}

namespace {
float Ease(TweenEase e, float f) {
    switch (e) {
        case TweenEase::Linear:
            return f;
        case TweenEase::EaseIn:
            return f * f;
        case TweenEase::EaseOut:
            return 1 - (1 - f) * (1 - f);
        case TweenEase::EaseInOut:
            return f * f * (3 - 2 * f);
    }
    return f;
}
}  // namespace

void Tweener::OnEnable() {
    ActiveSet<Tweener>::Add(this);
    // The end depends on the direction: a tween resting at 1 is finished going forward but has its
    // whole way to go in reverse.
    const bool atEnd = style == TweenStyle::Once && (direction_ > 0 ? factor_ >= 1 : factor_ <= 0);
    if (restartOnEnable && atEnd) ResetToBeginning();
    // Only the first enabling arms the delay here; a later one resumes with whatever is left.
    // ResetToBeginning arms it anew.
    if (!started_) {
        started_ = true;
        delayLeft_ = delay;
    }
}

void Tweener::OnDisable() {
    ActiveSet<Tweener>::Remove(this);
}

// The direction is set first because OnEnable reads it to decide whether the tween is at its end.
void Tweener::Play(bool forwardDirection) {
    direction_ = forwardDirection ? 1 : -1;
    SetEnabled(true);
}

void Tweener::ResetToBeginning() {
    factor_ = direction_ > 0 ? 0.0f : 1.0f;
    delayLeft_ = delay;
    Show(Ease(ease, factor_));
}

void Tweener::Sample(float f) {
    factor_ = Mathf::Clamp01(f);
    Show(Ease(ease, factor_));
}

void Tweener::Step(float scaledDt) {
    float dt = ignoreTimeScale ? Time::unscaledDeltaTime() : scaledDt;
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0) return;
        dt = -delayLeft_;  // the rest of the frame after the delay runs out plays
    }
    delayLeft_ = -1;
    // Without a duration the rate is so large that a Once tween finishes in its first step of
    // nonzero time.
    const float rate = duration > 0 ? 1.0f / duration : 1e9f;
    factor_ += static_cast<float>(direction_) * rate * dt;
    bool finished = false;
    if (style == TweenStyle::Loop) {
        // Keeps the overshoot: 1.25 becomes 0.25, and -0.25 becomes 0.75 in reverse.
        if (factor_ > 1)
            factor_ -= std::floor(factor_);
        else if (factor_ < 0)
            factor_ += std::ceil(-factor_);
    } else if (style == TweenStyle::PingPong) {
        if (factor_ > 1) {
            // Reflects the overshoot, so 1.2 becomes 0.8 on the way back.
            factor_ = 2 - factor_;
            direction_ = -1;
        } else if (factor_ < 0) {
            factor_ = -factor_;
            direction_ = 1;
        }
        factor_ = Mathf::Clamp01(factor_);
    } else if (direction_ > 0 ? factor_ >= 1 : factor_ <= 0) {
        factor_ = Mathf::Clamp01(factor_);
        finished = true;
    }
    Show(Ease(ease, factor_));
    if (finished) {
        // Disabled before the message goes out, so a receiver that plays the tween again is not
        // undone.
        SetEnabled(false);
        if (!callWhenFinished.empty()) {
            GameObject* receiver = eventReceiver ? eventReceiver.Get() : gameObject();
            receiver->SendMessage(callWhenFinished);
        }
    }
}

void TweenPosition::Show(float f) {
    transform()->SetLocalPosition(Vec3::LerpUnclamped(from, to, f));
}
void TweenRotation::Show(float f) {
    // Angles are not taken the short way round: 350 to 10 passes through 180.
    transform()->SetLocalEulerAngles(Vec3::LerpUnclamped(from, to, f));
}
void TweenScale::Show(float f) {
    transform()->SetLocalScale(Vec3::LerpUnclamped(from, to, f));
}

}  // namespace engine
