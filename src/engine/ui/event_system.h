#pragma once
// Routes pointers (touches, the mouse, scripted taps) to UI widgets. A press goes to the topmost
// graphic under it, by canvas sorting order and then drawing order; a widget that is not
// interactable lets the press through to what lies below, while a plain graphic (a panel, or
// the image of a widget whose component is disabled) stops it. The pressed widget gets the
// release and, when released over it, the click; drags go to the nearest widget at or above it
// that follows drags.
#include "engine/runtime/object.h"
#include "engine/ui/pointer.h"
#include "engine/ui/ui_tree.h"

#include <map>
#include <vector>

namespace engine {

class Behaviour;
class GameObject;
class Graphic;

class EventSystem {
public:
    static constexpr int kMousePointer = -1;
    static constexpr float kDragThreshold = 10;  // pixels before a drag cancels a click

    static EventSystem& Current();

    void PointerDown(int pointerId, Vector2 position);
    void PointerMove(int pointerId, Vector2 position);
    void PointerUp(int pointerId, Vector2 position);
    // True when a scroll view under `position` took the wheel.
    bool Scroll(Vector2 position, Vector2 delta);
    // Ends pointers whose widget went away or stopped taking events (canvas disabled, ...).
    void Validate();
    void CancelAll();

    // True when a graphic under `position` would take or stop a press.
    bool IsOverUI(Vector2 position) const;
    // True while this pointer's press went to the UI.
    bool IsCaptured(int pointerId) const { return pointers_.count(pointerId) != 0; }
    // The object of the widget that a press at `position` would reach, or null.
    GameObject* WidgetAt(Vector2 position) const;
    // True when a press on the middle of the handler's own graphic would reach the handler: it is
    // shown, takes presses, and nothing above it stops them. This is "a finger could use it now".
    // `ui` is the UI as collected this moment (CollectUi), shared by callers that ask many times.
    bool Reaches(const Behaviour& handler, const std::vector<UiElement>& ui) const;
    bool Reaches(const Behaviour& handler) const { return Reaches(handler, CollectUi()); }
    // True when the press of this pointer went to a handler that lets desktop bindings see it
    // too (PointerHandler::SharesPress), or to nothing.
    bool PressShared(int pointerId) const;

private:
    struct Pressed {
        Ref<Behaviour> press;  // the handler that took the press
        Ref<Behaviour> drag;   // the handler that follows the drag
        Vector2 pressPosition;
        Vector2 last;
        bool dragged = false;
    };
    Behaviour* Resolve(Vector2 position, bool* blocked) const;
    static Behaviour* Resolve(const std::vector<UiElement>& ui, Vector2 position, bool* blocked);
    std::map<int, Pressed> pointers_;
};

// The pointer-handler side of a behaviour, or null.
PointerHandler* AsHandler(Behaviour* b);

}  // namespace engine
