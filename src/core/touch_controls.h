#pragma once

// Named buttons and axes of the touch-controls layer, and the keys read directly.

namespace game::controls {

// Buttons.
inline constexpr const char* kFire1 = "Fire1";
inline constexpr const char* kFire2 = "Fire2";
inline constexpr const char* kJump = "Jump";
inline constexpr const char* kPause = "Pause";

// Axes.
inline constexpr const char* kHorizontal = "Horizontal";
inline constexpr const char* kVertical = "Vertical";
inline constexpr const char* kMouseX = "Mouse X";
inline constexpr const char* kMouseY = "Mouse Y";
inline constexpr const char* kMouseScrollWheel = "Mouse ScrollWheel";

// Keys read directly. Escape doubles as the device's back key; P is the focus key.
inline constexpr const char* kKeyEscape = "Escape";
inline constexpr const char* kKeyC = "C";
inline constexpr const char* kKeyQ = "Q";
inline constexpr const char* kKeyR = "R";
inline constexpr const char* kKeyV = "V";
inline constexpr const char* kKeyX = "X";
inline constexpr const char* kKeyZ = "Z";
inline constexpr const char* kKeyP = "P";

}  // namespace game::controls
