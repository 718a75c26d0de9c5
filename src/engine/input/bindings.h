#pragma once
// Desktop bindings of the named buttons and axes, read from one content file
// (input/bindings.json). The engine knows no button or axis name of its own; they all come from
// this file and from the on-screen controls of the scenes.
//   {"mouseLook": "lookPad" | "whenLocked" | "always", "gamepadDeadZone": 0.2,
//    "buttons": {"Fire1": {"mouse": [0], "keys": ["LeftControl"], "gamepad": ["RightTrigger"]}, ...},
//    "axes": {"Horizontal": {"negative": ["A"], "positive": ["D"], "gamepad": "LeftX"},
//             "Mouse X": {"mouse": "x", "sensitivity": 0.1, "gamepad": "RightX", "gamepadScale": 0.6},
//             "Mouse ScrollWheel": {"mouse": "wheel", "sensitivity": 0.1}, ...},
//    "keys": {"Escape": {"gamepad": ["B", "Back"]}, ...}}
// Mouse buttons are 0 left, 1 right, 2 middle; gamepad names are those of GamepadButton and
// GamepadAxis (a trigger counts as a button past half way). Mouse movement feeds the "x"/"y"
// axes: "lookPad" only as a drag that starts on a look pad (like a finger), "whenLocked" also
// while the pointer is locked, "always" whenever the pointer is not dragging a widget.
#include "engine/window/key_code.h"
#include "engine/window/platform_events.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct ButtonBinding {
    std::vector<int> mouseButtons;
    std::vector<KeyCode> keys;
    std::vector<GamepadButton> padButtons;
    std::vector<GamepadAxis> padTriggers;
};

enum class MouseAxis { None, X, Y, Wheel };

struct AxisBinding {
    std::vector<KeyCode> negative, positive;
    MouseAxis mouse = MouseAxis::None;
    float sensitivity = 0.1f;  // per pixel of mouse movement, per wheel step
    std::optional<GamepadAxis> padAxis;
    float padScale = 1;
};

enum class MouseLook { LookPadOnly, WhenLocked, Always };

struct Bindings {
    MouseLook mouseLook = MouseLook::LookPadOnly;
    float padDeadZone = 0.2f;
    std::map<std::string, ButtonBinding> buttons;
    std::map<std::string, AxisBinding> axes;
    std::map<KeyCode, std::vector<GamepadButton>> padKeys;

    // Throws std::runtime_error naming what is wrong.
    static Bindings Parse(const std::string& jsonText);
    // A missing file is logged and gives no bindings (on-screen controls still work); a broken
    // one is a ContentError naming the file.
    static Bindings Load(const std::filesystem::path& file);
    // True when some binding feeds this button / axis.
    bool HasButton(const std::string& name) const { return buttons.count(name) != 0; }
    bool HasAxis(const std::string& name) const { return axes.count(name) != 0; }
};

std::optional<GamepadButton> GamepadButtonFromName(const std::string& name);
std::optional<GamepadAxis> GamepadAxisFromName(const std::string& name);

}  // namespace engine
