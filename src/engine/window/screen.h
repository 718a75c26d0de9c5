#pragma once
// The size of the drawing surface in pixels. A window sets it from its drawable size (high-DPI
// aware); headless runs keep the default 1280 x 720 so that UI layout and hit tests still work.
namespace engine {

struct Screen {
    static int width();
    static int height();
    // Drawable pixels per window point (2 on a doubled high-DPI display).
    static float pixelScale();
    static void SetSize(int width, int height, float pixelScale = 1);

    // Full screen as wanted by the game or the player (F11, Alt+Enter); the window follows it
    // at its next event poll.
    static bool fullScreen();
    static void SetFullScreen(bool on);
    // Full screen at the display's resolution, or a window of width x height points.
    static void SetResolution(int width, int height, bool fullScreen);
    // The window size asked for by SetResolution and not yet applied (0 x 0 when none); the
    // window takes it at its next event poll.
    static bool TakeRequestedWindowSize(int& width, int& height);
};

}  // namespace engine
