/*
 * Builds and tears down the engine that the drawing tests run on. A start call makes the temporary
 * folder if needed and then the engine, and whether a window was set by then decides between real
 * drawing and headless running. After that a test loads a scene, runs frames and, with a window,
 * copies the last frame into the pixel buffer that the pixel lookups and the saved picture read.
 * The window is shared by all tests of the process, while engine and folder belong to one test.
 */
#include "fixture.h"

#include "engine/render/render_module.h"
#include "engine/window/screen.h"
#include "engine/runtime/scene_manager.h"
#include "engine/ui/ui_module.h"

#include <cstdlib>
#include <fstream>

// The software GL driver loses a few allocations of its own; the leak checker of sanitizer
// builds is told to look past them, and only them.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\n";
}

namespace testing_render {

RenderTest::~RenderTest() {
    engine.reset();  // the renderer frees its GL objects while the window lives on
    engine::Screen::SetSize(1280, 720);
    if (!content.empty()) {
        // The error code form of remove_all reports failure without throwing; an exception leaving
        // a destructor would end the whole test program.
        std::error_code ec;
        std::filesystem::remove_all(content, ec);
    }
}

void RenderTest::MakeContent() {
    if (!content.empty()) return;  // a restart keeps the files written so far
    // mkdtemp writes the final name over the X characters in place, so it needs this writable
    // string and not a literal.
    std::string pattern = (std::filesystem::temp_directory_path() / "render-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    content = pattern;
    std::filesystem::create_directories(content / "scenes");
}

// The window member must be set before this is called, as it is read for the headless flag and by
// both modules.
void RenderTest::MakeEngine(const std::filesystem::path& contentDir) {
    engine = std::make_unique<engine::Engine>(
        engine::EngineConfig{.contentDir = contentDir, .headless = !window});
    engine->AddModule(std::make_unique<engine::RenderModule>(window));
    engine->AddModule(std::make_unique<engine::UiModule>(window != nullptr));
}

void RenderTest::StartHeadless() {
    MakeContent();
    MakeEngine(content);
}

void RenderTest::StartWindowed() {
    MakeContent();
    StartWindowedOver(content);
}

void RenderTest::StartWindowedOver(const std::filesystem::path& contentDir) {
    // The static initialiser runs once per process, on the first windowed start. Releasing the
    // pointer means that no destructor closes the window at exit.
    static engine::Window* shared = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);  // pictures in tests never need a display
        return engine::Window::Open(
                   {.title = "render test", .width = 1280, .height = 720, .resizable = false})
            .release();
    }();
    window = shared;
    width = window->drawableWidth();
    height = window->drawableHeight();
    engine::Screen::SetSize(width, height);
    MakeEngine(contentDir);
}

void RenderTest::WriteFile(const std::string& relative, const std::string& text) {
    std::filesystem::create_directories((content / relative).parent_path());
    std::ofstream(content / relative) << text;
}

void RenderTest::LoadScene(const std::string& objectsJson, const std::string& settingsJson) {
    // Both arguments are pasted in as they are, so each must be a complete JSON value: an array
    // for the objects and an object for the settings.
    WriteFile("scenes/test.json", R"({"name": "Test", "settings": )" + settingsJson +
                                      R"(, "objects": )" + objectsJson + "}");
    engine->scenes().LoadFileNow(content / "scenes" / "test.json");
}

void RenderTest::Frames(int n) {
    for (int i = 0; i < n; ++i)
        engine->RunFrame(window ? std::optional<double>(1.0 / 60) : std::nullopt);
}

void RenderTest::ReadBack() {
    // A failed ASSERT leaves only this function; the calling test goes on with whatever pixels it
    // had.
    ASSERT_TRUE(window);
    ASSERT_TRUE(engine::ReadFramePixels(width, height, pixels));
}

engine::Color RenderTest::PixelAt(int x, int y) const {
    // Points off the picture read its nearest border pixel instead of memory outside the buffer.
    // Rows are stored top first with four bytes a pixel: at width 1280, (2, 1) starts at byte
    // (1280 + 2) * 4 = 5128. ReadBack must have filled the buffer.
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    const unsigned char* p = pixels.data() + (static_cast<size_t>(y) * width + x) * 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
}

engine::Color RenderTest::PixelAtBottomLeft(float x, float y) const {
    // Flips the row: at height 720, y = 0 is row 719. A y of 720 gives row -1, which PixelAt
    // clamps to the top row.
    return PixelAt(static_cast<int>(x), height - 1 - static_cast<int>(y));
}

void RenderTest::SavePicture(const std::string& fileName) const {
    engine::WritePng(std::filesystem::path(KESTRUNE_TEST_OUTPUT_DIR) / fileName, width, height,
                     pixels);
}

}  // namespace testing_render
