/*
 * Keeps RGBA images in CPU memory, each with its own id by which the drawing side can know its GL
 * copy. Destroying a texture makes no GL call: it queues the id until TakeReleased collects it.
 * Load tries the built-in white, then a JSON description, then a PNG, so a description wins over
 * an image of the same name.
 */
#include "engine/render/texture.h"

#include "engine/platform/log.h"
#include "engine/render/render_target.h"
#include "engine/runtime/assets.h"

#include <stb_image.h>

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
uint64_t gNextId = 1;
// Never destroyed: textures held by other statics (the font atlas) are freed after it at exit.
std::vector<uint64_t>& Released() {
    static auto* released = new std::vector<uint64_t>();
    return *released;
}
}  // namespace

// Sides below 1 become 1 before the buffer is sized from them; filling with 255 makes the image
// opaque white.
Texture::Texture(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      id_(gNextId++),
      pixels_(static_cast<size_t>(width_) * height_ * 4, 255) {}

Texture::~Texture() {
    Released().push_back(id_);
}

Texture* Texture::White() {
    static Texture white(1, 1);
    return &white;
}

std::vector<uint64_t> Texture::TakeReleased() {
    // The exchange leaves an empty list behind, so each id is handed out once and the caller must
    // act on it.
    return std::exchange(Released(), {});
}

std::unique_ptr<Texture> Texture::Load(AssetStore& store, const std::string& name) {
    if (name == "white") return std::make_unique<Texture>(1, 1);
    const std::filesystem::path description = std::filesystem::path("textures") / (name + ".json");
    std::error_code ec;
    if (std::filesystem::is_regular_file(store.contentDir() / description, ec)) {
        auto target = store.LoadText<Texture>(description, "render texture", name,
                                              RenderTargetFromDescription);
        return target ? std::move(target) : std::make_unique<Texture>(1, 1);
    }
    const auto file = store.contentDir() / "textures" / (name + ".png");
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for four channels whatever the file has, which the row size below relies
    // on.
    unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    if (!data) {
        LogError("texture '{}' cannot be read from {}: {}", name, file.string(),
                 stbi_failure_reason());
        return std::make_unique<Texture>(1, 1);
    }
    auto tex = std::make_unique<Texture>(w, h);
    // Rows go bottom-up, like every other image the drawing code sees.
    const size_t row = static_cast<size_t>(w) * 4;
    // With h = 3, file row 0 lands in row 2 and row 2 in row 0.
    for (int y = 0; y < h; ++y)
        std::memcpy(tex->pixels().data() + row * (h - 1 - y), data + row * y, row);
    stbi_image_free(data);
    return tex;
}

}  // namespace engine
