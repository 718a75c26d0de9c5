/*
 * Moves the slider on the same object from a step axis and a toggle button, but only while the
 * event system can reach it.
 */
#include "engine/input/slider_input.h"

#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/slider.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SliderInput)

void SliderInput::Reflect(TypeBuilder<SliderInput>& t) {
    t.Field("stepAxis", &SliderInput::stepAxis)
        .Field("toggleButton", &SliderInput::toggleButton)
        .Field("step", &SliderInput::step);
}

void SliderInput::Update() {
    Slider* slider = GetComponent<Slider>();
    if (!slider) return;
    const float notch = stepAxis.empty() ? 0 : Input::GetAxis(stepAxis);
    const bool toggle = !toggleButton.empty() && Input::GetButtonDown(toggleButton);
    if ((notch == 0 && !toggle) || !EventSystem::Current().Reaches(*slider)) return;

    const float low = slider->minValue();
    float value = slider->value();
    if (toggle) {
        // From 0.7 with a minimum of 0, one toggle stores 0.7 and drops to 0, the next restores
        // 0.7; with nothing stored above the minimum it rises one step.
        if (value > low) {
            raisedValue_ = value;
            value = low;
        } else {
            value = raisedValue_ > low ? raisedValue_ : low + step;
        }
    }
    // Only the sign counts, so a large notch still moves one step.
    if (notch > 0) value += step;
    if (notch < 0) value -= step;
    slider->SetValue(value);
}

}  // namespace engine
