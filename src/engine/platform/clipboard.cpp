#include "engine/platform/clipboard.h"

#include "engine/platform/log.h"

#include <SDL.h>

namespace engine {

namespace {
std::string& Last() {
    static std::string last;
    return last;
}
}  // namespace

bool Clipboard::SetText(const std::string& text) {
    Last() = text;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return true;
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        LogWarn("the desktop's clipboard refused the text: {}", SDL_GetError());
        return false;
    }
    return true;
}

const std::string& Clipboard::lastText() {
    return Last();
}

}  // namespace engine
