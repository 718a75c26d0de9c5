/*
 * Holds the shared state of clickable widgets and the behaviour of buttons and toggles. Enabled
 * selectables list themselves in a global vector that All exposes, and ApplyTint copies the colour
 * for the current state onto the target graphic. Clicks pass an IsInteractable check before they
 * press a button or flip a toggle, and listeners are told after the state has changed.
 */
#include "engine/ui/selectable.h"

#include "engine/runtime/game_object.h"

#include <algorithm>

namespace engine {

namespace {
// Pointers without ownership, in the order of enabling. Enabling or disabling a widget changes the
// vector, so a loop over All must not do either.
std::vector<Selectable*> gSelectables;
}

ENGINE_REGISTER_COMPONENT(Selectable)
ENGINE_REGISTER_COMPONENT(Button)
ENGINE_REGISTER_COMPONENT(Toggle)

void Selectable::Reflect(TypeBuilder<Selectable>& t) {
    t.Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor);
}

void Selectable::OnEnable() { gSelectables.push_back(this); }
void Selectable::OnDisable() {
    // A widget disabled while held down would otherwise come back looking pressed.
    pressed_ = false;
    std::erase(gSelectables, this);
}
const std::vector<Selectable*>& Selectable::All() { return gSelectables; }

Graphic* Selectable::graphic() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::ApplyTint() const {
    // Disabled wins over pressed, and pressed over normal.
    if (Graphic* g = graphic()) g->tint = !interactable ? disabledColor : pressed_ ? pressedColor : normalColor;
}

void Button::Reflect(TypeBuilder<Button>& t) { t.Field("onClick", &Button::onClick).Method("Press", &Button::Press); }

void Button::OnPointerClick(const PointerEventData&) { Press(); }

void Button::Press() {
    // The check sits here so that calls by the reflected name "Press" obey it as well as clicks.
    if (IsInteractable()) onClick.Invoke();
}

void Toggle::Reflect(TypeBuilder<Toggle>& t) {
    t.Field("graphicWhenOn", &Toggle::graphicWhenOn)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Field("isOn", &Toggle::isOn_)
        .Method("SetIsOn", &Toggle::SetIsOn);
}

// Loading writes isOn_ directly, so the graphic has to be matched to it here.
void Toggle::Awake() { Refresh(); }

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    Refresh();
}

void Toggle::SetIsOn(bool on) {
    // Setting the same value notifies nobody, which also ends the loop when a listener sets the
    // toggle to the value it was just given.
    if (on == isOn_) return;
    // The state and graphic change first, so listeners that read the toggle see the new value.
    // Unlike a click, this call works on a non-interactable toggle.
    SetIsOnWithoutNotify(on);
    const Value v(on);
    onValueChanged.Invoke(&v);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::Refresh() {
    if (Graphic* g = graphicWhenOn.Get()) g->SetEnabled(isOn_);
}

}  // namespace engine
