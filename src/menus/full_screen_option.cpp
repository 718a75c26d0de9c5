/*
 * Acts on the frame F5 goes down, so holding the key switches once; leaving full screen uses the
 * fixed window size, entering it passes Screen's current width and height.
 */
#include "menus/full_screen_option.h"

#include "engine/input/input.h"
#include "engine/window/screen.h"

namespace game {

ENGINE_REGISTER_COMPONENT(FullScreenOption)

namespace {
constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 720;
}  // namespace

void FullScreenOption::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::F5)) return;
    if (engine::Screen::fullScreen())
        engine::Screen::SetResolution(kWindowWidth, kWindowHeight, false);
    else
        engine::Screen::SetResolution(engine::Screen::width(), engine::Screen::height(), true);
}

}  // namespace game
