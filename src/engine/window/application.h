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
    // Whether the player has handed the pointer to the game: a window takes it on a click and
    // gives it back on Escape or when focus goes, so that a locked pointer never keeps the player
    // from the UI. Without a window it stays true.
    static bool captured;
    // Whether moving the mouse could turn anything now; input sets it each frame (false while
    // every axis the mouse feeds is closed, as on a panel). A pointer with nothing to look at is
    // the player's, to point at the panel's buttons.
    static bool lookOpen;
    // The lock and visibility in force: the game's wish while captured and looking, a free
    // pointer otherwise.
    static bool gameHoldsPointer() { return captured && lookOpen; }
    static CursorLockMode effectiveLockState() { return gameHoldsPointer() ? lockState : CursorLockMode::None; }
    static bool effectiveVisible() { return gameHoldsPointer() ? visible : true; }
};

}  // namespace engine
