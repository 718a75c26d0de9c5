/*
 * Keeps the surface size, the full-screen wish and a pending window size in file-wide variables.
 * SetResolution leaves a size request, which TakeRequestedWindowSize hands out once and clears.
 */
#include "engine/window/screen.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {
int gWidth = 1280;
int gHeight = 720;
float gPixelScale = 1;
bool gFullScreen = false;
int gRequestedWidth = 0;
int gRequestedHeight = 0;
}  // namespace

int Screen::width() {
    return gWidth;
}
int Screen::height() {
    return gHeight;
}
float Screen::pixelScale() {
    return gPixelScale;
}
void Screen::SetSize(int width, int height, float pixelScale) {
    // A size of 0 x 0 is stored as 1 x 1, so neither side is ever reported as zero.
    gWidth = std::max(1, width);
    gHeight = std::max(1, height);
    gPixelScale = pixelScale > 0 ? pixelScale : 1;
}
bool Screen::fullScreen() {
    return gFullScreen;
}
void Screen::SetFullScreen(bool on) {
    gFullScreen = on;
}
void Screen::SetResolution(int width, int height, bool fullScreen) {
    gFullScreen = fullScreen;
    if (!fullScreen) {
        // At least 1, because a requested width of 0 means that nothing is pending.
        gRequestedWidth = std::max(1, width);
        gRequestedHeight = std::max(1, height);
    }
}
bool Screen::TakeRequestedWindowSize(int& width, int& height) {
    if (gRequestedWidth == 0) return false;
    width = std::exchange(gRequestedWidth, 0);
    height = std::exchange(gRequestedHeight, 0);
    return true;
}

}  // namespace engine
