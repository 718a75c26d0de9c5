#pragma once
// Raw desktop input as the window reads it, in engine terms. The window appends; the input
// module drains the queue at the start of each frame. Positions are drawable pixels with the
// origin at the bottom left.
#include "engine/window/key_code.h"

#include <vector>

namespace engine {

enum class GamepadButton : int {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    Count
};
enum class GamepadAxis : int { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

struct PlatformEvent {
    enum class Kind {
        KeyDown,
        KeyUp,
        MouseMove,
        MouseDown,
        MouseUp,
        MouseWheel,
        TouchDown,
        TouchMove,
        TouchUp,
        GamepadDown,
        GamepadUp,
        GamepadAxisMoved,
        FocusLost,
        FocusGained,
    };
    Kind kind = Kind::KeyDown;
    KeyCode key = KeyCode::None;
    int button = 0;        // mouse button (0 left, 1 right, 2 middle), gamepad button, touch finger
    float x = 0, y = 0;    // pointer position
    float dx = 0, dy = 0;  // pointer motion, or wheel steps in dy
    GamepadAxis axis = GamepadAxis::LeftX;
    float value = 0;  // gamepad axis in [-1, 1] (triggers [0, 1])
};

std::vector<PlatformEvent>& PlatformEventQueue();

}  // namespace engine
