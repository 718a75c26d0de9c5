#pragma once
// The desktop window: SDL2 with an OpenGL 3.3 core context (resizable, high-DPI aware, full
// screen on F11 or Alt+Enter). With SDL_VIDEODRIVER=offscreen it needs no display, so pictures
// can be taken on any machine.
//
// A windowed loop (the program's is in app/game_run.cpp):
//   auto window = engine::Window::Open({});
//   engine.AddModule(std::make_unique<engine::RenderModule>(window.get()));
//   engine::FrameLimiter limiter(engine::Application::effectiveFrameRate());
//   double dt = 1.0 / 60;
//   while (window->PollEvents() && !engine.quitRequested()) {
//       engine.RunFrame(dt);            // draws in phase 10
//       window->Present();
//       limiter.SetRate(engine::Application::effectiveFrameRate());
//       dt = limiter.Wait();
//   }
// The window must outlive the engine: the renderer frees its GL objects when the engine ends.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct WindowConfig {
    std::string title;  // empty: the product's name (engine/platform/product.h)
    int width = 1280;   // in window points
    int height = 720;
    bool fullscreen = false;
    bool resizable = true;
};

class Window {
  public:
    // Throws std::runtime_error with SDL's reason when no window or GL 3.3 context can be had.
    static std::unique_ptr<Window> Open(const WindowConfig& config);
    // The open window, or null (headless).
    static Window* Current();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Moves desktop events into the input queue and applies the full-screen and pointer wishes
    // of Screen and Cursor; false once the window was asked to close.
    bool PollEvents();
    // Takes back a close request, for a program that asks the player first.
    void CancelClose() { quit_ = false; }
    // Whether the end was asked by the system (a termination signal, the session ending) rather
    // than by the player closing the window: nobody is there to answer a question about it.
    bool endedBySystem() const { return endedBySystem_; }
    // Shows the frame that was drawn.
    void Present();
    // Blocks until every drawing command issued so far is done (for timing frames).
    void Finish();
    // Writes the frame drawn but not yet presented as PNG; false with a logged reason on failure.
    bool SaveScreenshot(const std::filesystem::path& file);

    void SetFullscreen(bool fullscreen);
    bool fullscreen() const { return fullscreen_; }
    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }
    const std::string& glRenderer() const { return glRenderer_; }
    // When the last Present or Finish returned, in seconds of the steady clock: the end of the
    // frame's work, before any wait for the next one.
    double lastShownAt() const { return lastShownAt_; }

  private:
    Window() = default;
    void RefreshSize();
    struct Native;
    std::unique_ptr<Native> native_;
    void ApplyCursor();
    bool fullscreen_ = false;
    bool quit_ = false;
    bool windowCloseSeen_ = false;  // the player's close, which the quit that follows belongs to
    bool endedBySystem_ = false;
    int appliedLock_ = -1, appliedVisible_ = -1;
    int drawableWidth_ = 0, drawableHeight_ = 0;
    std::string glRenderer_;
    double lastShownAt_ = 0;
};

// Reads back the current GL frame (bottom-up rows) into top-down RGBA.
bool ReadFramePixels(int width, int height, std::vector<unsigned char>& rgba);
bool WritePng(const std::filesystem::path& file, int width, int height,
              const std::vector<unsigned char>& rgba);

}  // namespace engine
