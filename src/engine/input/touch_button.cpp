/*
 * Counts the pointers resting on a button and turns the first press and the last lift into one
 * held or released signal to the input system. Each instance signals under its own source number,
 * and a static list of the living instances serves lookups by name.
 */
#include "engine/input/touch_button.h"

#include "engine/input/input_system.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
std::vector<TouchButton*>& All() {
    static std::vector<TouchButton*> all;
    return all;
}
}  // namespace

ENGINE_REGISTER_COMPONENT(TouchButton)

void TouchButton::Reflect(TypeBuilder<TouchButton>& t) {
    t.Field("buttonName", &TouchButton::buttonName).Field("keyName", &TouchButton::keyName);
}

const std::vector<TouchButton*>& TouchButton::Instances() { return All(); }

KeyCode TouchButton::key() const {
    return keyName.empty() ? KeyCode::None : KeyCodeFromName(keyName).value_or(KeyCode::None);
}

TouchButton::TouchButton() : source_(InputSystem::NewSource()) { All().push_back(this); }

TouchButton::~TouchButton() {
    std::erase(All(), this);
    if (pointers_ > 0) Hold(false);
}

bool TouchButton::Exists(const std::string& name) {
    return std::any_of(All().begin(), All().end(), [&](const TouchButton* b) { return b->buttonName == name; });
}

void TouchButton::Hold(bool held) {
    InputSystem& input = InputSystem::Current();
    if (!buttonName.empty()) input.SetVirtualButton(buttonName, source_, held);
    if (key() != KeyCode::None) input.SetVirtualKey(key(), source_, held);
}

void TouchButton::OnPointerDown(const PointerEventData&) {
    // With two fingers the count goes 0, 1, 2 and the first alone calls Hold; lifting one leaves
    // 1, so the button stays held.
    if (pointers_++ == 0) Hold(true);
}

void TouchButton::OnPointerUp(const PointerEventData&) {
    // An up that arrives after Release has cleared the count is ignored; otherwise the count would
    // go negative.
    if (pointers_ > 0 && --pointers_ == 0) Hold(false);
}

void TouchButton::OnPointerCancel() {
    if (pointers_ > 0 && --pointers_ == 0) Hold(false);
}

void TouchButton::OnDisable() { Release(); }

void TouchButton::Release() {
    if (pointers_ == 0) return;
    pointers_ = 0;
    Hold(false);
}

}  // namespace engine
