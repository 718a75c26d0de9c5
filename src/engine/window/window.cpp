/*
 * Opens the SDL window with its OpenGL context, turns SDL events into engine events, and shows or
 * saves the finished frame. Open builds everything in order and publishes the window as current
 * only at the end. PollEvents then does the work of each turn: it drains SDL into the platform
 * queue, noting wishes in Screen and Cursor on the way, and afterwards applies those wishes to the
 * real window. Positions leave here in drawable pixels with y growing upwards, while SDL counts
 * window points downwards from the top.
 */
#include "engine/window/window.h"

#include "engine/platform/desktop_services.h"
#include "engine/platform/log.h"
#include "engine/platform/product.h"
#include "engine/window/application.h"
#include "engine/window/gl_functions.h"
#include "engine/window/platform_events.h"
#include "engine/window/screen.h"
#include "engine/window/sdl_library.h"

#include <stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <unordered_map>

namespace engine {

namespace {
// Does not own the window: the caller of Open does, and the destructor clears this pointer.
Window* gCurrent = nullptr;

// Maps by physical position (scancode), not by the character the layout prints. The three range
// checks rely on both enums listing those keys consecutively: SDL_SCANCODE_3 is two past
// SDL_SCANCODE_1, so it gives Alpha1 + 2, which is Alpha3. Keys without a counterpart give None,
// which PollEvents drops.
KeyCode MapKey(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sc - SDL_SCANCODE_A));
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (sc - SDL_SCANCODE_1));
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sc - SDL_SCANCODE_F1));
    switch (sc) {
        // SDL puts 0 after 9, while KeyCode has Alpha0 before Alpha1, so it cannot join the range
        // above.
        case SDL_SCANCODE_0:
            return KeyCode::Alpha0;
        case SDL_SCANCODE_ESCAPE:
            return KeyCode::Escape;
        case SDL_SCANCODE_AC_BACK:
            return KeyCode::Escape;  // the device's back key
        case SDL_SCANCODE_SPACE:
            return KeyCode::Space;
        case SDL_SCANCODE_RETURN:
            return KeyCode::Return;
        case SDL_SCANCODE_KP_ENTER:
            return KeyCode::Return;
        case SDL_SCANCODE_BACKSPACE:
            return KeyCode::Backspace;
        case SDL_SCANCODE_TAB:
            return KeyCode::Tab;
        case SDL_SCANCODE_DELETE:
            return KeyCode::Delete;
        case SDL_SCANCODE_LSHIFT:
            return KeyCode::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return KeyCode::RightShift;
        case SDL_SCANCODE_LCTRL:
            return KeyCode::LeftControl;
        case SDL_SCANCODE_RCTRL:
            return KeyCode::RightControl;
        case SDL_SCANCODE_LALT:
            return KeyCode::LeftAlt;
        case SDL_SCANCODE_RALT:
            return KeyCode::RightAlt;
        case SDL_SCANCODE_UP:
            return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN:
            return KeyCode::DownArrow;
        case SDL_SCANCODE_LEFT:
            return KeyCode::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return KeyCode::RightArrow;
        default:
            return KeyCode::None;
    }
}

// SDL numbers the middle button 2 and the right one 3; the engine has them the other way round.
// Side buttons continue from 3: SDL_BUTTON_X1 gives 3 and SDL_BUTTON_X2 gives 4.
int MapMouseButton(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return 3 + (b - SDL_BUTTON_X1);
    }
}

// Count serves as "no such button" here, and PollEvents drops the event on seeing it.
GamepadButton MapPadButton(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            return GamepadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return GamepadButton::B;
        case SDL_CONTROLLER_BUTTON_X:
            return GamepadButton::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return GamepadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK:
            return GamepadButton::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return GamepadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return GamepadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return GamepadButton::DPadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return GamepadButton::DPadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return GamepadButton::DPadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return GamepadButton::DPadRight;
        default:
            return GamepadButton::Count;
    }
}

// As with the buttons, Count marks an axis the engine does not know. The sign of the sticks is not
// touched here; PollEvents turns Y round.
GamepadAxis MapPadAxis(Uint8 a) {
    switch (a) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            return GamepadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY:
            return GamepadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            return GamepadAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            return GamepadAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            return GamepadAxis::LeftTrigger;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return GamepadAxis::RightTrigger;
        default:
            return GamepadAxis::Count;
    }
}

// The clipboard and the link handler of the desktop the open window is on.
const SdlLibrary* gSdl = nullptr;
// Returns null on success and SDL's error text otherwise, as does OpenDesktopUrl. Both go through
// gSdl, so they may be called only after a window has been opened.
const char* SetDesktopClipboard(const std::string& text) {
    return gSdl->SDL_SetClipboardText(text.c_str()) == 0 ? nullptr : gSdl->SDL_GetError();
}
const char* OpenDesktopUrl(const std::string& url) {
    return gSdl->SDL_OpenURL(url.c_str()) == 0 ? nullptr : gSdl->SDL_GetError();
}
const DesktopServices kDesktop{SetDesktopClipboard, OpenDesktopUrl};
}  // namespace

// The SDL handles of one window. Each starts null, so the destructor can tell how far Open got.
// Pads are keyed by joystick instance id, the id that SDL's removal event carries.
struct Window::Native {
    const SdlLibrary* sdl = nullptr;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unordered_map<SDL_JoystickID, SDL_GameController*> pads;
};

// Gives a ready window or throws std::runtime_error with the reason; it never returns null. The
// order of the steps matters: library, video system, context attributes, window, context, GL
// functions, and only then anything that calls GL.
std::unique_ptr<Window> Window::Open(const WindowConfig& config) {
    std::string why;
    const SdlLibrary* loaded = LoadSdl(why);
    if (!loaded) throw std::runtime_error(why);
    const SdlLibrary& sdl = *loaded;
    if (sdl.SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("cannot start the video system: ") +
                                 sdl.SDL_GetError());
    // A machine without game controllers is fine.
    if (sdl.SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        LogDebug("no game controller support: {}", sdl.SDL_GetError());
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    sdl.SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    sdl.SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    sdl.SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    sdl.SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // No depth buffer: the 3D view is drawn into a buffer of its own (with depth) and only its
    // finished picture and the 2D list come to the window, which a software rasteriser then
    // fills on its fastest path.
    sdl.SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

    const std::string& title = config.title.empty() ? CurrentProduct().name : config.title;
    std::unique_ptr<Window> w(new Window());
    // From here on a throw destroys w, and its destructor releases whatever has been created so
    // far and shuts SDL down.
    w->native_ = std::make_unique<Native>();
    w->native_->sdl = loaded;
    w->native_->window =
        sdl.SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             config.width, config.height, flags);
    if (!w->native_->window)
        throw std::runtime_error(std::string("cannot open a window: ") + sdl.SDL_GetError());
    w->native_->context = sdl.SDL_GL_CreateContext(w->native_->window);
    if (!w->native_->context)
        throw std::runtime_error(std::string("cannot create an OpenGL 3.3 context: ") +
                                 sdl.SDL_GetError());
    // Functions are looked up for the current context and GlVersion asks that context, so it has
    // to be made current before either.
    sdl.SDL_GL_MakeCurrent(w->native_->window, w->native_->context);
    if (std::string missing; !LoadGlFunctions(sdl.SDL_GL_GetProcAddress, missing))
        throw std::runtime_error("the OpenGL driver lacks " + missing);
    // Versions are compared as major * 10 + minor: 4.5 counts as 45 and passes, 3.2 counts as 32
    // and is refused. A version text that cannot be had counts as 0 and is refused too.
    if (GlVersion() < 33)
        throw std::runtime_error("OpenGL 3.3 is needed, the driver offers " +
                                 std::to_string(GlVersion()));
    sdl.SDL_GL_SetSwapInterval(0);  // the frame limiter paces the loop
    w->fullscreen_ = config.fullscreen;
    Screen::SetFullScreen(config.fullscreen);
    // glGetString may give null, which a std::string cannot be built from.
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    w->glRenderer_ = renderer ? renderer : "";
    // Publishes the real drawable size, which may differ from the configured one on a high-DPI
    // display or in full screen.
    w->RefreshSize();
    Cursor::captured = false;  // the pointer stays the player's until a click in the window
    LogInfo("window {}x{} on {} ({})", w->drawableWidth_, w->drawableHeight_, w->glRenderer_,
            sdl.SDL_GetCurrentVideoDriver() ? sdl.SDL_GetCurrentVideoDriver() : "?");
    // Set last, so a window that failed to open never becomes current. A second window opened
    // later takes the place of the first.
    gCurrent = w.get();
    // Must come before SetCurrent, because the functions in kDesktop call through this pointer.
    gSdl = loaded;
    DesktopServices::SetCurrent(&kDesktop);
    return w;
}

Window* Window::Current() {
    return gCurrent;
}

// Releases in the reverse order of creation: controllers, context, window, then SDL itself.
// Handles that Open never reached are null and are skipped.
Window::~Window() {
    // Only the current window withdraws the desktop services; destroying one that was replaced, or
    // that never finished opening, leaves them alone.
    if (gCurrent == this) {
        gCurrent = nullptr;
        DesktopServices::SetCurrent(nullptr);
    }
    if (!native_) return;
    const SdlLibrary& sdl = *native_->sdl;
    for (auto& [id, pad] : native_->pads) sdl.SDL_GameControllerClose(pad);
    if (native_->context) sdl.SDL_GL_DeleteContext(native_->context);
    if (native_->window) sdl.SDL_DestroyWindow(native_->window);
    sdl.SDL_Quit();
}

// Reads the size both in window points and in drawable pixels, and hands Screen the ratio of the
// two. A window 1280 points wide with 2560 drawable pixels gives a scale of 2; a width of 0 points
// falls back to 1 instead of dividing by zero.
void Window::RefreshSize() {
    const SdlLibrary& sdl = *native_->sdl;
    int pointsW = 0, pointsH = 0;
    sdl.SDL_GetWindowSize(native_->window, &pointsW, &pointsH);
    sdl.SDL_GL_GetDrawableSize(native_->window, &drawableWidth_, &drawableHeight_);
    const float scale =
        pointsW > 0 ? static_cast<float>(drawableWidth_) / static_cast<float>(pointsW) : 1.0f;
    Screen::SetSize(drawableWidth_, drawableHeight_, scale);
}

// Switches the real window and brings fullscreen_ (what is in force) and Screen's flag (what is
// wished) to the same value, whether or not the switch works. PollEvents calls it whenever the two
// differ.
void Window::SetFullscreen(bool fullscreen) {
    const SdlLibrary& sdl = *native_->sdl;
    if (sdl.SDL_SetWindowFullscreen(native_->window,
                                    fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        LogWarn("cannot switch full screen: {}", sdl.SDL_GetError());
        Screen::SetFullScreen(
            fullscreen_);  // keep the wish in step so it is not retried every frame
        return;
    }
    fullscreen_ = fullscreen;
    Screen::SetFullScreen(fullscreen);
    // Read at once, so Screen has the new size without waiting for SDL's size event.
    RefreshSize();
}

// Brings the real pointer in line with what Cursor has in force. SDL is called only when a value
// differs from the one last applied, so calling this on every poll costs little.
void Window::ApplyCursor() {
    const SdlLibrary& sdl = *native_->sdl;
    const CursorLockMode mode = Cursor::effectiveLockState();
    const int lock = static_cast<int>(mode), visible = Cursor::effectiveVisible() ? 1 : 0;
    if (lock != appliedLock_) {
        // Relative mode is unavailable on some drivers (offscreen); the game still reads motion.
        if (sdl.SDL_SetRelativeMouseMode(mode == CursorLockMode::Locked ? SDL_TRUE : SDL_FALSE) !=
            0)
            LogDebug("pointer lock not available: {}", sdl.SDL_GetError());
        // The grab keeps the pointer inside the window for both Locked and Confined; relative mode
        // above is for Locked alone.
        sdl.SDL_SetWindowGrab(native_->window, mode == CursorLockMode::None ? SDL_FALSE : SDL_TRUE);
        // Recorded even when relative mode was refused, so the attempt is not repeated on every
        // poll.
        appliedLock_ = lock;
    }
    if (visible != appliedVisible_) {
        sdl.SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
        appliedVisible_ = visible;
    }
}

// Runs in two stages: the loop translates every waiting SDL event and only notes changes of full
// screen and capture, then the lines after it apply them to the window. Returns false once a quit
// has been seen, though the events behind it are still drained.
bool Window::PollEvents() {
    const SdlLibrary& sdl = *native_->sdl;
    auto& queue = PlatformEventQueue();
    const float scale = Screen::pixelScale();
    // Converts from points below the top edge to pixels above the bottom edge. With a drawable
    // height of 1440 and a scale of 2, y = 100 points becomes 1440 - 200 = 1240.
    auto toPixelsY = [&](float yPoints) {
        return static_cast<float>(drawableHeight_) - yPoints * scale;
    };
    SDL_Event e;
    while (sdl.SDL_PollEvent(&e)) {
        PlatformEvent out;
        switch (e.type) {
            case SDL_QUIT:
                // A window's close arrives first and then the quit; a quit alone is a signal.
                if (!windowCloseSeen_) endedBySystem_ = true;
                // Cleared so that the next quit is judged by its own close event.
                windowCloseSeen_ = false;
                quit_ = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE)
                    windowCloseSeen_ = true;
                else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    RefreshSize();
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    // ApplyCursor at the end of this same poll then frees the pointer, before the
                    // player needs it in another window.
                    Cursor::captured = false;
                    queue.push_back({.kind = PlatformEvent::Kind::FocusLost});
                }
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                    queue.push_back({.kind = PlatformEvent::Kind::FocusGained});
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const bool down = e.type == SDL_KEYDOWN;
                // F11 and Alt+Enter belong to the window: this key press is not queued for the
                // game. Only the wish is set here, and the switch itself happens after the loop.
                if (down && !e.key.repeat &&
                    (e.key.keysym.scancode == SDL_SCANCODE_F11 ||
                     (e.key.keysym.scancode == SDL_SCANCODE_RETURN &&
                      (e.key.keysym.mod & KMOD_ALT)))) {
                    Screen::SetFullScreen(!fullscreen_);
                    break;
                }
                // Drops the system's auto-repeat, so a held key gives a single KeyDown until it is
                // released.
                if (e.key.repeat) break;
                // Escape frees the pointer and is still queued below, so the game sees the key as
                // well.
                if (down && e.key.keysym.scancode == SDL_SCANCODE_ESCAPE) Cursor::captured = false;
                out.kind = down ? PlatformEvent::Kind::KeyDown : PlatformEvent::Kind::KeyUp;
                out.key = MapKey(e.key.keysym.scancode);
                if (out.key != KeyCode::None) queue.push_back(out);
                break;
            }
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as finger events
                out.kind = PlatformEvent::Kind::MouseMove;
                out.x = static_cast<float>(e.motion.x) * scale;
                out.y = toPixelsY(static_cast<float>(e.motion.y));
                out.dx = static_cast<float>(e.motion.xrel) * scale;
                // Negated like the position, so moving the mouse up gives a positive dy. No height
                // is needed, as this is a difference.
                out.dy = -static_cast<float>(e.motion.yrel) * scale;
                queue.push_back(out);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                out.kind = e.type == SDL_MOUSEBUTTONDOWN ? PlatformEvent::Kind::MouseDown
                                                         : PlatformEvent::Kind::MouseUp;
                out.button = MapMouseButton(e.button.button);
                out.x = static_cast<float>(e.button.x) * scale;
                out.y = toPixelsY(static_cast<float>(e.button.y));
                queue.push_back(out);
                // The click still reaches the UI; from the next frame the game's lock holds.
                if (e.type == SDL_MOUSEBUTTONDOWN) Cursor::captured = true;
                break;
            case SDL_MOUSEWHEEL:
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                // Wheel amounts are steps, not pixels, and so are not scaled.
                out.kind = PlatformEvent::Kind::MouseWheel;
                out.dx = static_cast<float>(e.wheel.x);
                // With a flipped wheel SDL reports the opposite sign; negating it gives dy the
                // same meaning on both settings.
                out.dy = static_cast<float>(
                    e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
                queue.push_back(out);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                out.kind = e.type == SDL_FINGERDOWN ? PlatformEvent::Kind::TouchDown
                           : e.type == SDL_FINGERUP ? PlatformEvent::Kind::TouchUp
                                                    : PlatformEvent::Kind::TouchMove;
                // Keeps the low 31 bits of SDL's 64-bit finger id, so it fits an int and is never
                // negative.
                out.button = static_cast<int>(e.tfinger.fingerId & 0x7fffffff);
                // Finger positions come as fractions of the window, not as points, so they are
                // multiplied by the drawable size and need no scale. With a height of 720, y =
                // 0.25 from the top becomes 0.75 * 720 = 540 from the bottom.
                out.x = e.tfinger.x * static_cast<float>(drawableWidth_);
                out.y = (1.0f - e.tfinger.y) * static_cast<float>(drawableHeight_);
                out.dx = e.tfinger.dx * static_cast<float>(drawableWidth_);
                out.dy = -e.tfinger.dy * static_cast<float>(drawableHeight_);
                queue.push_back(out);
                break;
            case SDL_CONTROLLERDEVICEADDED:
                // Here cdevice.which is a device index, whereas on removal it is an instance id.
                // The pad is therefore stored under the instance id asked of its joystick, or the
                // removal could not find it.
                if (SDL_GameController* pad = sdl.SDL_GameControllerOpen(e.cdevice.which)) {
                    native_
                        ->pads[sdl.SDL_JoystickInstanceID(sdl.SDL_GameControllerGetJoystick(pad))] =
                        pad;
                    LogInfo("game controller connected: {}", sdl.SDL_GameControllerName(pad)
                                                                 ? sdl.SDL_GameControllerName(pad)
                                                                 : "?");
                }
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                // A controller that could not be opened has no entry, so its removal is passed
                // over.
                if (auto it = native_->pads.find(e.cdevice.which); it != native_->pads.end()) {
                    sdl.SDL_GameControllerClose(it->second);
                    native_->pads.erase(it);
                }
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                const GamepadButton b = MapPadButton(e.cbutton.button);
                if (b == GamepadButton::Count) break;
                out.kind = e.type == SDL_CONTROLLERBUTTONDOWN ? PlatformEvent::Kind::GamepadDown
                                                              : PlatformEvent::Kind::GamepadUp;
                out.button = static_cast<int>(b);
                queue.push_back(out);
                break;
            }
            case SDL_CONTROLLERAXISMOTION: {
                const GamepadAxis a = MapPadAxis(e.caxis.axis);
                if (a == GamepadAxis::Count) break;
                out.kind = PlatformEvent::Kind::GamepadAxisMoved;
                out.axis = a;
                // SDL's range is -32768 to 32767, so the lowest value divides to slightly below -1
                // and is clamped to keep the promised [-1, 1].
                float v = static_cast<float>(e.caxis.value) / 32767.0f;
                if (v < -1) v = -1;
                // Stick Y grows downwards in SDL; up is positive here.
                if (a == GamepadAxis::LeftY || a == GamepadAxis::RightY) v = -v;
                out.value = v;
                queue.push_back(out);
                break;
            }
            default:
                break;
        }
    }
    // Full screen is settled before the size: SetResolution may ask for both a window and its
    // size, and the size is meant for the window once it has left full screen.
    if (Screen::fullScreen() != fullscreen_) SetFullscreen(Screen::fullScreen());
    // The request is taken out whether or not it can be used, so one that meets a full-screen
    // window is dropped, not kept for later.
    if (int w = 0, h = 0; Screen::TakeRequestedWindowSize(w, h) && !fullscreen_) {
        sdl.SDL_SetWindowSize(native_->window, w, h);
        RefreshSize();
    }
    // Comes after the loop so that a click, Escape or loss of focus from this poll takes effect
    // right away.
    ApplyCursor();
    return !quit_;
}

namespace {
// The steady clock never jumps when the system time is changed, but its values mean something only
// when compared with each other.
double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

// Swaps the buffers and notes the time afterwards, so the stamp marks the end of the swap call.
// The back buffer's contents are undefined from then on, so a screenshot has to be taken before
// this.
void Window::Present() {
    const SdlLibrary& sdl = *native_->sdl;
    sdl.SDL_GL_SwapWindow(native_->window);
    lastShownAt_ = SteadySeconds();
}

// Waits until the driver has completed all the drawing, and stamps the time as Present does, but
// swaps nothing: the frame stays in the back buffer.
void Window::Finish() {
    glFinish();
    lastShownAt_ = SteadySeconds();
}

// Reads the back buffer of the current context into tightly packed RGBA, top row first. Returns
// false for an empty size or a GL error, and in both cases leaves rgba as it was.
bool ReadFramePixels(int width, int height, std::vector<unsigned char>& rgba) {
    if (width <= 0 || height <= 0) return false;
    std::vector<unsigned char> raw(static_cast<size_t>(width) * height * 4);
    // No padding between rows, which the row size of width * 4 below depends on.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    if (glGetError() != GL_NO_ERROR) return false;
    rgba.resize(raw.size());
    const size_t row = static_cast<size_t>(width) * 4;
    // GL delivers the bottom row first and image files begin with the top one, so the rows are
    // reversed: with a height of 3, output row 0 comes from raw row 2.
    for (int y = 0; y < height; ++y)
        std::copy_n(raw.data() + static_cast<size_t>(height - 1 - y) * row, row,
                    rgba.data() + static_cast<size_t>(y) * row);
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // a screenshot is opaque
    return true;
}

bool WritePng(const std::filesystem::path& file, int width, int height,
              const std::vector<unsigned char>& rgba) {
    // The 4 is the number of channels and width * 4 the bytes per row, so rgba must hold width *
    // height * 4 bytes without gaps. The writer returns 0 on failure.
    return stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

// Saves the frame drawn but not yet presented, at the full drawable size. Each failure is logged
// and reported as false rather than thrown, so a failed screenshot does not end the run.
bool Window::SaveScreenshot(const std::filesystem::path& file) {
    std::vector<unsigned char> rgba;
    if (!ReadFramePixels(drawableWidth_, drawableHeight_, rgba)) {
        LogError("cannot read back the frame for {}", file.string());
        return false;
    }
    if (!WritePng(file, drawableWidth_, drawableHeight_, rgba)) {
        LogError("cannot write the screenshot {}", file.string());
        return false;
    }
    LogInfo("screenshot written to {}", file.string());
    return true;
}

}  // namespace engine
