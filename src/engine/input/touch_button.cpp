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

void TouchButton::Reflect(TypeBuilder<TouchButton>& t) { t.Field("buttonName", &TouchButton::buttonName); }

TouchButton::TouchButton() : source_(InputSystem::NewSource()) { All().push_back(this); }

TouchButton::~TouchButton() {
    std::erase(All(), this);
    if (pointers_ > 0) InputSystem::Current().SetVirtualButton(buttonName, source_, false);
}

bool TouchButton::Exists(const std::string& name) {
    return std::any_of(All().begin(), All().end(), [&](const TouchButton* b) { return b->buttonName == name; });
}

void TouchButton::OnPointerDown(const PointerEventData&) {
    ++pointers_;
    InputSystem::Current().SetVirtualButton(buttonName, source_, true);
}

void TouchButton::OnPointerUp(const PointerEventData&) {
    if (pointers_ > 0 && --pointers_ == 0) InputSystem::Current().SetVirtualButton(buttonName, source_, false);
}

void TouchButton::OnPointerCancel() {
    if (pointers_ > 0 && --pointers_ == 0) InputSystem::Current().SetVirtualButton(buttonName, source_, false);
}

void TouchButton::OnDisable() { Release(); }

void TouchButton::Release() {
    if (pointers_ == 0) return;
    pointers_ = 0;
    InputSystem::Current().SetVirtualButton(buttonName, source_, false);
}

}  // namespace engine
