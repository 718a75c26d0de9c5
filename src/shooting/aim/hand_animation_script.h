#pragma once
// The mission intro: a hand shows how the zoom slider works, then the game holds still until the
// player touches; two seconds after that the rifle comes up and play begins.
#include "engine/render/texture.h"
#include "engine/runtime/assets.h"
#include "engine/runtime/component.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"

#include <vector>

namespace game {

class HandAnimationScript : public engine::Behaviour {
    ENGINE_COMPONENT(HandAnimationScript, engine::Behaviour)
  public:
    static constexpr float kHandSpeed = 0.5f;
    static constexpr float kFreezeDelay = 1.5f;
    static constexpr float kPlayDelay = 2;

    static engine::Ref<HandAnimationScript> instance;

    engine::Ref<engine::GameObject> HandAnimationCamera;
    engine::Ref<engine::GameObject> HandAnimationObject;
    engine::Ref<engine::GameObject> GunViewCamera;
    engine::Ref<engine::GameObject> SlideCircle;
    engine::Ref<engine::GameObject> BlackShade;
    engine::Ref<engine::GameObject> TapAnywhere;
    engine::Ref<engine::GameObject> TargetImage;
    engine::Ref<engine::Button> SlideButton;
    engine::Ref<engine::Slider> ZoomSlider;
    std::vector<engine::Asset<engine::Texture>> ImagesOfTarget;  // by mission index
    bool gun_on_for_crosshair = false;

    void Start() override;
    void SetTimeScaleZero();
    void SetTimeScaleOne();
    void HandAnimationOff();

    static void Reflect(engine::TypeBuilder<HandAnimationScript>& t);
};

}  // namespace game
