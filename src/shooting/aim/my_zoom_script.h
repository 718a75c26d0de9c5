#pragma once
// The zoom state behind the slider: zoomed while the slider is up and the rifle is loaded. It
// hides the rifle model a moment into the zoom, shows the fire button only while zoomed, and
// writes the zoom text ("3x").
#include "engine/runtime/component.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "mission/level_loading.h"
#include "shooting/aim/camera_zoomin_effect.h"

#include <string>
#include <vector>

namespace game {

class MyZoomScript : public engine::Behaviour {
    ENGINE_COMPONENT(MyZoomScript, engine::Behaviour)
  public:
    static constexpr float kHideRifleDelay = 0.18f;
    static constexpr float kEffectOffDelay = 0.5f;

    static bool flag;  // the next zoom hides the rifle model

    std::vector<engine::Ref<engine::GameObject>> MyGuns;
    engine::Ref<engine::GameObject> Gun;
    engine::Ref<engine::Slider> ZoomSlider;
    engine::Ref<engine::GameObject> GunView;
    engine::Ref<engine::Text> ZoomingText;
    engine::Ref<engine::GameObject> ZoomImage;
    engine::Ref<level_loading> Scr;
    engine::Ref<CameraZoominEffect> Scr1;
    int Dummy = 0;  // 0 at start, 1 while zoomed, 2 after
    engine::Ref<engine::GameObject> FireButton;

    void Start() override;
    void Update() override;
    void MyFun();   // the rifle model goes while zoomed
    void MyFun1();  // the zoom presentation stops

    // The zoom text for a slider value: "" at 0, else the value rounded up and "x".
    static std::string ZoomText(float sliderValue);

    static void Reflect(engine::TypeBuilder<MyZoomScript>& t);

  private:
    game::Gun* Rifle() const;
};

}  // namespace game
