#pragma once
// Desktop steps for a slider: a named axis (the mouse wheel) moves it one `step` per notch, and a
// named button (the right mouse button) toggles it between its minimum and the value it last
// left, or one step up when it never left. Both move the slider as a drag would, so everything
// that follows the slider follows them too, and both act only while a finger could reach the
// slider (shown, interactable, not covered).
#include "engine/runtime/component.h"

#include <string>

namespace engine {

class SliderInput : public Behaviour {
    ENGINE_COMPONENT(SliderInput, Behaviour)
public:
    std::string stepAxis;
    std::string toggleButton;
    float step = 1;

    void Update() override;
    static void Reflect(TypeBuilder<SliderInput>& t);

private:
    float raisedValue_ = 0;  // what the toggle returns to
};

}  // namespace engine
