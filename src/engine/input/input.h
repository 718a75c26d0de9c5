#pragma once
// What the game reads: named buttons and axes of the touch-controls layer ("Fire1", "Fire2",
// "Jump", "Pause", "Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel"), keys
// by code, the mouse and touches. Everything is this frame's state, fixed at the start of the
// frame: "Down" is true in the frame a press began, "Up" in the frame it ended. A press that
// began and ended between two frames is held for one frame, and "Up" comes in the next.
#include "engine/window/key_code.h"
#include "engine/runtime/math.h"

#include <string>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0};       // pixels, origin bottom left
    Vector2 deltaPosition{0};  // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

struct Input {
    static bool GetButton(const std::string& name);
    static bool GetButtonDown(const std::string& name);
    static bool GetButtonUp(const std::string& name);
    // An unknown name reads 0 (and logs one debug line per name).
    static float GetAxis(const std::string& name);
    static float GetAxisRaw(const std::string& name) { return GetAxis(name); }

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();

    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    static Vector2 mouseScrollDelta();

    static int touchCount();
    static Touch GetTouch(int index);
};

}  // namespace engine
