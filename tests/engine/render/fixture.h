#pragma once
// A small world for drawing tests: an engine over a temporary content folder with the render
// (and UI) modules, optionally with the offscreen window so that frames are really drawn and can
// be read back. One 1280 x 720 window serves the whole test program: opening and closing the GL
// driver for every test costs time and leaves the driver's own allocations behind.
#include "engine/window/window.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/math.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace testing_render {

class RenderTest : public ::testing::Test {
  protected:
    ~RenderTest() override;
    // Starts the engine; with a window of the given size the frames are drawn.
    void StartHeadless();
    void StartWindowed();
    void WriteFile(const std::string& relative, const std::string& text);
    // Writes content/scenes/NAME.json and loads it now.
    void LoadScene(const std::string& objectsJson, const std::string& settingsJson = "{}");
    void Frames(int n);
    // The last frame as top-down RGBA.
    void ReadBack();
    // Pixel at (x, y) counted from the top left, as in the saved picture.
    engine::Color PixelAt(int x, int y) const;
    // Same, from a point given in the renderer's bottom-left pixels.
    engine::Color PixelAtBottomLeft(float x, float y) const;
    void SavePicture(const std::string& fileName) const;

    std::filesystem::path content;
    engine::Window* window = nullptr;
    std::unique_ptr<engine::Engine> engine;
    std::vector<unsigned char> pixels;
    int width = 0, height = 0;

  private:
    void MakeContent();
    void MakeEngine(const std::filesystem::path& contentDir);

  protected:
    // Loads an existing content folder instead of a temporary one (the showroom).
    void StartWindowedOver(const std::filesystem::path& contentDir);
};

// Loose colour comparisons for pictures.
inline bool Near(const engine::Color& a, const engine::Color& b, float tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}
inline float Brightness(const engine::Color& c) {
    return (c.r + c.g + c.b) / 3;
}

}  // namespace testing_render
