#pragma once
// An on-screen button of the touch-controls layer: while a finger (or the mouse) holds it, the
// named button `buttonName` is held. Disabling the component or its canvas lets go at once and
// takes no touches until it is enabled again.
#include "engine/runtime/component.h"
#include "engine/ui/pointer.h"

#include <string>

namespace engine {

class TouchButton : public Behaviour, public PointerHandler {
    ENGINE_COMPONENT(TouchButton, Behaviour)
public:
    std::string buttonName;

    TouchButton();
    ~TouchButton() override;
    bool isHeld() const { return pointers_ > 0; }

    bool AcceptsPointer() const override { return isActiveAndEnabled(); }
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerCancel() override;
    void OnDisable() override;

    // True when some on-screen button of a loaded scene feeds `name`.
    static bool Exists(const std::string& name);
    static void Reflect(TypeBuilder<TouchButton>& t);

private:
    void Release();
    int source_;
    int pointers_ = 0;
};

}  // namespace engine
