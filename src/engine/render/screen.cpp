/*
 * Holds the window's size, pixel scale and full-screen flag for others to read; setting them here
 * only records values.
 */
#include "engine/render/screen.h"

#include <algorithm>

namespace engine {

namespace {
int gWidth = 1280;
int gHeight = 720;
float gPixelScale = 1;
bool gFullScreen = false;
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
    // A 0 x 0 size becomes 1 x 1, so dividing by either side stays possible.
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

}  // namespace engine
