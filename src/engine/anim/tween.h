#pragma once
// Tweens of a transform's local position, rotation (Euler degrees) or scale from `from` to `to`.
// Enabling a tween plays it in its current direction (forward at first), after `delay` seconds
// the first time it plays from the beginning; PlayForward and PlayReverse set the direction and
// enable it. A Once tween that reaches its end disables itself and sends `callWhenFinished` (a
// method name) to `eventReceiver` (this object when empty); enabling it again at that end does
// nothing visible unless `restartOnEnable` is set. Loop starts over; PingPong turns round.
// Advances in the engine-update phase on scaled time, or on real time with ignoreTimeScale.
#include "engine/runtime/named_enum.h"
#include "engine/runtime/component.h"
#include "engine/runtime/math.h"

#include <string>

namespace engine {

enum class TweenStyle { Once, Loop, PingPong };
enum class TweenEase { Linear, EaseIn, EaseOut, EaseInOut };

class Tweener : public Behaviour {
    ENGINE_COMPONENT(Tweener, Behaviour)
  public:
    float duration = 1;
    float delay = 0;
    TweenStyle style = TweenStyle::Once;
    TweenEase ease = TweenEase::Linear;
    bool ignoreTimeScale = false;
    bool restartOnEnable = false;
    Ref<GameObject> eventReceiver;
    std::string callWhenFinished;

    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Play(bool forward);
    // Back to the start of the current direction, shown at once.
    void ResetToBeginning();
    // Jumps to a factor (0 = from, 1 = to) and shows it.
    void Sample(float factor);
    float factor() const { return factor_; }
    bool forward() const { return direction_ > 0; }

    // Advances by dt seconds of scaled time (AnimationModule).
    void Step(float scaledDt);

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Tweener>& t);

  protected:
    virtual void Show(float easedFactor) = 0;

  private:
    float factor_ = 0;
    int direction_ = 1;
    float delayLeft_ = -1;  // < 0: the delay is not pending
    bool started_ = false;
};

class TweenPosition : public Tweener {
    ENGINE_COMPONENT(TweenPosition, Tweener)
  public:
    Vector3 from{0, 0, 0}, to{0, 0, 0};
    static void Reflect(TypeBuilder<TweenPosition>& t) {
        t.Field("from", &TweenPosition::from).Field("to", &TweenPosition::to);
    }

  protected:
    void Show(float f) override;
};

class TweenRotation : public Tweener {
    ENGINE_COMPONENT(TweenRotation, Tweener)
  public:
    Vector3 from{0, 0, 0}, to{0, 0, 0};  // Euler degrees, interpolated angle by angle
    static void Reflect(TypeBuilder<TweenRotation>& t) {
        t.Field("from", &TweenRotation::from).Field("to", &TweenRotation::to);
    }

  protected:
    void Show(float f) override;
};

class TweenScale : public Tweener {
    ENGINE_COMPONENT(TweenScale, Tweener)
  public:
    Vector3 from{1, 1, 1}, to{1, 1, 1};
    static void Reflect(TypeBuilder<TweenScale>& t) {
        t.Field("from", &TweenScale::from).Field("to", &TweenScale::to);
    }

  protected:
    void Show(float f) override;
};

}  // namespace engine

ENGINE_ENUM_FIELD_NAMES(engine::TweenStyle, "once", "loop", "pingpong")
ENGINE_ENUM_FIELD_NAMES(engine::TweenEase, "linear", "easein", "easeout", "easeinout")
