#pragma once
// Pointer events as the event system delivers them. A component that takes them implements
// PointerHandler next to its Behaviour base.
#include "engine/runtime/math.h"

namespace engine {

struct PointerEventData {
    int pointerId = 0;        // touches by finger, the mouse as -1
    Vector2 position{0};      // pixels, origin bottom left
    Vector2 delta{0};         // since the last event of this pointer
    Vector2 pressPosition{0};
    Vector2 scrollDelta{0};
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    // False makes the event system pass over this handler (a non-interactable widget).
    virtual bool AcceptsPointer() const { return true; }
    // True for handlers that follow a drag (sliders, scroll views, the look pad).
    virtual bool HandlesDrag() const { return false; }
    virtual bool HandlesScroll() const { return false; }
    // True for surfaces that follow a press without consuming it (the look pad): a mouse press
    // there still counts for the desktop bindings of the mouse button.
    virtual bool SharesPress() const { return false; }
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
    virtual void OnScroll(const PointerEventData&) {}
    // The pointer stopped being delivered (its canvas was disabled, the object deactivated).
    virtual void OnPointerCancel() {}
};

}  // namespace engine
