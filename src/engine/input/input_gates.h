#pragma once
// The on-screen controls gate what they feed. A named button, key or axis that an on-screen
// control of the touch layer feeds counts, from every source (the control itself, the mouse, the
// keyboard, a gamepad, a script), only while a finger could use that control: it is shown, takes
// presses and nothing above it stops them (EventSystem::Reaches). A look pad also closes its axes
// while locked. So the desktop fires exactly when the fire button could be pressed, looks exactly
// when the pad could be dragged. Names no on-screen control feeds are never closed.
#include "engine/window/key_code.h"

#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct InputGates {
    std::set<std::string> closedButtons;
    std::set<KeyCode> closedKeys;
    std::set<std::string> closedAxes;

    // The gates as the UI stands now; the sets are left as they are where nothing changed.
    void Update();

private:
    // What each control feeds and whether it is open, gathered afresh at each update.
    std::vector<std::pair<std::string_view, bool>> buttonsFed_, axesFed_;
    std::vector<std::pair<KeyCode, bool>> keysFed_;
};

}  // namespace engine
