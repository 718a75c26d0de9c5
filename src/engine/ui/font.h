#pragma once
// Glyphs from a FreeType face, rendered on demand per code point and pixel size into one RGBA
// atlas texture (white, coverage in alpha). The default face is WenQuanYi Micro Hei, which has
// every Chinese glyph the texts need.
#include "engine/render/texture.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_map>

namespace engine {

struct Glyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    int width = 0, height = 0;
    int bearingX = 0, bearingY = 0;  // from the pen position to the bitmap's top left
    float advance = 0;
};

class Font {
public:
    // Null (with a logged reason) when the file cannot be opened as a font.
    static std::unique_ptr<Font> Open(const std::filesystem::path& file, int faceIndex = 0);
    // The shared default face; null when the font is not installed.
    static Font* Default();
    static const char* kDefaultPath;
    ~Font();

    const Glyph& GetGlyph(char32_t codePoint, int pixelSize);
    float LineHeight(int pixelSize);
    float Ascender(int pixelSize);
    Texture& atlas() { return atlas_; }

private:
    Font();
    void SetSize(int pixelSize);
    bool Place(int w, int h, int& x, int& y);
    struct Face;
    std::unique_ptr<Face> face_;
    Texture atlas_;
    int currentSize_ = 0;
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
    std::unordered_map<uint64_t, Glyph> glyphs_;
};

// Decodes UTF-8; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine
