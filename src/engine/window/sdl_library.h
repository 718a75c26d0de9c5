#pragma once
// SDL2, loaded when the first window opens rather than when the program starts: a headless run
// never maps it or the fifty-odd libraries it pulls in (X11, Wayland, the sound servers, D-Bus).
// The engine calls SDL only through this table; the program is not linked to the library, so a
// direct call fails to link. SDL's own headers still give the types and constants.
#include <SDL.h>

#include <string>

namespace engine {

#define ENGINE_SDL_FUNCTIONS(X)      \
    X(SDL_Init)                      \
    X(SDL_InitSubSystem)             \
    X(SDL_Quit)                      \
    X(SDL_GetError)                  \
    X(SDL_GetCurrentVideoDriver)     \
    X(SDL_CreateWindow)              \
    X(SDL_DestroyWindow)             \
    X(SDL_GetWindowSize)             \
    X(SDL_SetWindowSize)             \
    X(SDL_SetWindowFullscreen)       \
    X(SDL_SetWindowGrab)             \
    X(SDL_SetRelativeMouseMode)      \
    X(SDL_ShowCursor)                \
    X(SDL_PollEvent)                 \
    X(SDL_GL_SetAttribute)           \
    X(SDL_GL_CreateContext)          \
    X(SDL_GL_DeleteContext)          \
    X(SDL_GL_MakeCurrent)            \
    X(SDL_GL_SetSwapInterval)        \
    X(SDL_GL_GetDrawableSize)        \
    X(SDL_GL_SwapWindow)             \
    X(SDL_GL_GetProcAddress)         \
    X(SDL_GameControllerOpen)        \
    X(SDL_GameControllerClose)       \
    X(SDL_GameControllerName)        \
    X(SDL_GameControllerGetJoystick) \
    X(SDL_JoystickInstanceID)        \
    X(SDL_SetClipboardText)          \
    X(SDL_OpenURL)

struct SdlLibrary {
#define ENGINE_SDL_POINTER(name) decltype(&::name) name = nullptr;
    ENGINE_SDL_FUNCTIONS(ENGINE_SDL_POINTER)
#undef ENGINE_SDL_POINTER
};

// Loads the library and resolves the table on the first call; null, with the reason in `why`,
// when the library or one of its functions cannot be had (later calls give the same answer).
const SdlLibrary* LoadSdl(std::string& why);

}  // namespace engine
