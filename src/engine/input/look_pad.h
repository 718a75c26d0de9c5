#pragma once
// The look pad of the touch-controls layer: a drag on it feeds its two axes (usually the look
// axes) by the distance moved, in canvas units times `sensitivity`. Locked, it still takes the
// touches that land on it but feeds nothing, and the axes it feeds read 0 from every source
// (mouse, gamepad, scripts), so that nothing turns the view while the game has locked it; the
// same holds while no finger could reach the pad (see InputGates).
#include "engine/runtime/component.h"
#include "engine/ui/pointer.h"

#include <string>
#include <vector>

namespace engine {

class LookPad : public Behaviour, public PointerHandler {
    ENGINE_COMPONENT(LookPad, Behaviour)
public:
    std::string horizontalAxis;
    std::string verticalAxis;
    float sensitivity = 0.05f;  // axis units per canvas unit dragged
    bool locked = false;

    LookPad();
    ~LookPad() override;
    void SetLocked(bool on) { locked = on; }
    bool IsLocked() const { return locked; }

    bool AcceptsPointer() const override { return isActiveAndEnabled(); }
    bool HandlesDrag() const override { return true; }
    bool SharesPress() const override { return true; }
    void OnDrag(const PointerEventData& e) override;

    // True when some pad of a loaded scene feeds `axis`.
    static bool Feeds(const std::string& axis);
    static const std::vector<LookPad*>& Instances();
    static void Reflect(TypeBuilder<LookPad>& t);
};

}  // namespace engine
