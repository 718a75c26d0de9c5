#pragma once
// An RGBA image in memory, drawn by the UI and by immediate-mode GUI calls. Loaded from
// content/textures/NAME.png, or made blank for cameras to draw into from content/textures/
// NAME.json (render_target.h); "white" is built in. Drawing code uploads it again whenever its
// version moves (the font atlas grows that way).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AssetStore;

class Texture {
  public:
    Texture(int width, int height);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    uint64_t id() const { return id_; }
    uint64_t version() const { return version_; }
    std::vector<uint8_t>& pixels() { return pixels_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    void MarkChanged() { ++version_; }

    static Texture* White();
    // A missing or unreadable file is logged and gives a white texture.
    static std::unique_ptr<Texture> Load(AssetStore& store, const std::string& name);
    // Ids of textures deleted since the last call (for the GL side to free).
    static std::vector<uint64_t> TakeReleased();

  private:
    int width_, height_;
    uint64_t id_;
    uint64_t version_ = 1;
    std::vector<uint8_t> pixels_;
};

}  // namespace engine
