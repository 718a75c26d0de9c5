#include "engine/input/input_gates.h"

#include "engine/input/look_pad.h"
#include "engine/input/touch_button.h"
#include "engine/runtime/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"

#include <map>
#include <string_view>

namespace engine {

namespace {
// Templates hold inert copies of controls that no scene shows.
bool InScene(const Component& c) { return c.gameObject() && c.gameObject()->scene(); }

// Names are looked at where the controls hold them; only the closed ones are copied.
template <class Name, class Stored>
void Close(const std::map<Name, bool>& open, std::set<Stored>& closed) {
    for (const auto& [name, isOpen] : open)
        if (!isOpen) closed.emplace_hint(closed.end(), name);
}
}  // namespace

InputGates InputGates::Compute() {
    std::map<std::string_view, bool> buttons, axes;
    std::map<KeyCode, bool> keys;
    const std::vector<TouchButton*>& touchButtons = TouchButton::Instances();
    const std::vector<LookPad*>& pads = LookPad::Instances();
    if (touchButtons.empty() && pads.empty()) return {};

    // A control on a hidden object has nothing drawn for a finger to reach, so the UI is only
    // walked when some control is shown, and only from the first canvas that draws a shown
    // control: what canvases below it draw can neither be that control nor cover it.
    std::vector<UiElement> ui;
    bool walked = false;
    const EventSystem& events = EventSystem::Current();
    auto walk = [&] {
        const std::vector<Canvas*> canvases = Canvas::Sorted();
        size_t from = canvases.size();
        auto drawnFrom = [&](const Behaviour& control) {
            if (!InScene(control) || !control.gameObject()->activeInHierarchy()) return;
            const Canvas* own = control.gameObject()->GetComponentInParent<Canvas>();
            for (size_t i = 0; i < from; ++i)
                if (canvases[i] == own) from = i;
        };
        for (const TouchButton* b : touchButtons) drawnFrom(*b);
        for (const LookPad* p : pads) drawnFrom(*p);
        ui = CollectUi(canvases.data() + from, canvases.data() + canvases.size());
        walked = true;
    };
    auto reaches = [&](const Behaviour& control) {
        if (!control.gameObject()->activeInHierarchy()) return false;
        if (!walked) walk();
        return events.Reaches(control, ui);
    };
    for (const TouchButton* b : touchButtons) {
        if (!InScene(*b)) continue;
        const bool open = reaches(*b);
        if (!b->buttonName.empty()) buttons[b->buttonName] |= open;
        if (b->key() != KeyCode::None) keys[b->key()] |= open;
    }
    for (const LookPad* p : pads) {
        if (!InScene(*p)) continue;
        const bool open = !p->locked && reaches(*p);
        if (!p->horizontalAxis.empty()) axes[p->horizontalAxis] |= open;
        if (!p->verticalAxis.empty()) axes[p->verticalAxis] |= open;
    }
    InputGates gates;
    Close(buttons, gates.closedButtons);
    Close(keys, gates.closedKeys);
    Close(axes, gates.closedAxes);
    return gates;
}

}  // namespace engine
