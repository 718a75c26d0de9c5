#pragma once
// An on-screen button of the touch-controls layer: while a finger (or the mouse) holds it, the
// named button `buttonName` (and the key `keyName`, when set) is held. Disabling the component or
// its canvas lets go at once and takes no touches until it is enabled again. What it feeds counts
// from any source only while a finger could press it (see InputGates).
#include "engine/window/key_code.h"
#include "engine/runtime/component.h"
#include "engine/ui/pointer.h"

#include <string>
#include <vector>

namespace engine {

class TouchButton : public Behaviour, public PointerHandler {
    ENGINE_COMPONENT(TouchButton, Behaviour)
public:
    std::string buttonName;
    std::string keyName;  // a key code name ("P"), for controls that stand for a key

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
    static const std::vector<TouchButton*>& Instances();
    // The key this button holds, if any.
    KeyCode key() const;
    static void Reflect(TypeBuilder<TouchButton>& t);

private:
    void Release();
    void Hold(bool held);
    int source_;
    int pointers_ = 0;
};

}  // namespace engine
