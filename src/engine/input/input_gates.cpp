#include "engine/input/input_gates.h"

#include "engine/input/look_pad.h"
#include "engine/input/touch_button.h"
#include "engine/runtime/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"

#include <algorithm>

namespace engine {

namespace {
// Templates hold inert copies of controls that no scene shows.
bool InScene(const Component& c) { return c.gameObject() && c.gameObject()->scene(); }

// A name is closed when every control that feeds it is. The names are looked at where the
// controls hold them; the set of closed ones is only made again when it changed.
template <class Name, class Stored>
void Close(std::vector<std::pair<Name, bool>>& fed, std::set<Stored>& closed) {
    // In name order, and for each name its open entries last.
    std::sort(fed.begin(), fed.end());
    auto out = fed.begin();
    for (auto at = fed.begin(); at != fed.end(); ++at)
        if ((at + 1 == fed.end() || at[1].first != at->first) && !at->second) *out++ = *at;
    fed.erase(out, fed.end());
    const auto same = [](const std::pair<Name, bool>& a, const Stored& b) { return a.first == b; };
    if (std::equal(fed.begin(), fed.end(), closed.begin(), closed.end(), same)) return;
    closed.clear();
    for (const auto& [name, open] : fed) closed.emplace_hint(closed.end(), name);
}
}  // namespace

void InputGates::Update() {
    buttonsFed_.clear();
    axesFed_.clear();
    keysFed_.clear();
    const std::vector<TouchButton*>& touchButtons = TouchButton::Instances();
    const std::vector<LookPad*>& pads = LookPad::Instances();
    if (touchButtons.empty() && pads.empty()) {
        closedButtons.clear();
        closedKeys.clear();
        closedAxes.clear();
        return;
    }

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
        if (!b->buttonName.empty()) buttonsFed_.emplace_back(b->buttonName, open);
        if (b->key() != KeyCode::None) keysFed_.emplace_back(b->key(), open);
    }
    for (const LookPad* p : pads) {
        if (!InScene(*p)) continue;
        const bool open = !p->locked && reaches(*p);
        if (!p->horizontalAxis.empty()) axesFed_.emplace_back(p->horizontalAxis, open);
        if (!p->verticalAxis.empty()) axesFed_.emplace_back(p->verticalAxis, open);
    }
    Close(buttonsFed_, closedButtons);
    Close(keysFed_, closedKeys);
    Close(axesFed_, closedAxes);
}

}  // namespace engine
