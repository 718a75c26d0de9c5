#pragma once
// Widgets a pointer can use. Selectable holds `interactable` and tints its target graphic by
// state (greyed when not interactable); Button calls its onClick on a tap; Toggle flips isOn.
#include "engine/runtime/component.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"
#include "engine/ui/ui_event.h"

#include <vector>

namespace engine {

class Selectable : public Behaviour, public PointerHandler {
    ENGINE_COMPONENT(Selectable, Behaviour)
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // defaults to the graphic on this object
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.55f, 0.55f, 0.55f, 0.6f};

    void SetInteractable(bool on) { interactable = on; }
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    bool isPressed() const { return pressed_; }
    Graphic* graphic() const;
    // Puts the state colour on the target graphic (the UI pass calls it before drawing).
    void ApplyTint() const;

    bool AcceptsPointer() const override { return IsInteractable(); }
    void OnPointerDown(const PointerEventData&) override { pressed_ = true; }
    void OnPointerUp(const PointerEventData&) override { pressed_ = false; }
    void OnPointerCancel() override { pressed_ = false; }
    void OnEnable() override;
    void OnDisable() override;

    static const std::vector<Selectable*>& All();
    static void Reflect(TypeBuilder<Selectable>& t);

protected:
    bool pressed_ = false;
};

class Button : public Selectable {
    ENGINE_COMPONENT(Button, Selectable)
public:
    UiEvent onClick;
    void OnPointerClick(const PointerEventData&) override;
    // A tap from code: does what a pointer click does, when interactable.
    void Press();
    static void Reflect(TypeBuilder<Button>& t);
};

class Toggle : public Selectable {
    ENGINE_COMPONENT(Toggle, Selectable)
public:
    Ref<Graphic> graphicWhenOn;  // shown while on (the check mark)
    UiEvent onValueChanged;      // passes the new state

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void Awake() override;
    void OnPointerClick(const PointerEventData&) override;
    static void Reflect(TypeBuilder<Toggle>& t);

private:
    void Refresh();
    bool isOn_ = false;
};

}  // namespace engine
