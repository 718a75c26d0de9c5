/*
 * Gives the shared settings their starting values: default frame rate, pointer visible and
 * unlocked.
 */
#include "engine/window/application.h"

namespace engine {

int Application::targetFrameRate = Application::kDefaultFrameRate;
CursorLockMode Cursor::lockState = CursorLockMode::None;
bool Cursor::visible = true;
bool Cursor::captured = true;
bool Cursor::lookOpen = true;

}  // namespace engine
