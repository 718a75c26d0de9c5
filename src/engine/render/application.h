#pragma once
// What the game asks of the desktop front end: the frame-rate cap, pointer lock and visibility.
// The windowed loop reads them every frame; headless runs keep them but nothing acts on them.
namespace engine {

struct Application {
    static constexpr int kDefaultFrameRate = 60;
    // Frames per second the windowed loop is held to; 0 or less means the default cap.
    static int targetFrameRate;
    static int effectiveFrameRate() {
        return targetFrameRate > 0 ? targetFrameRate : kDefaultFrameRate;
    }
};

enum class CursorLockMode { None, Locked, Confined };

struct Cursor {
    // Locked: the pointer stays put and only its motion is reported (mouse look).
    static CursorLockMode lockState;
    static bool visible;
};

}  // namespace engine
