/*
 * Renders glyphs through FreeType and packs them into one square atlas. GetGlyph looks in the
 * cache first; on a miss it sets the face size, renders, asks Place for a spot and copies the
 * coverage into the alpha channel. The face holds one size at a time, so size-dependent queries go
 * through SetSize before reading it. DecodeUtf8 turns text into the code points that GetGlyph
 * takes.
 */
#include "engine/ui/font.h"

#include "engine/platform/log.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr int kAtlasSize = 1024;
FT_Library Library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) LogError("FreeType cannot start");
        return l;
    }();
    return lib;
}
}  // namespace

const char* Font::kDefaultPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

struct Font::Face {
    FT_Face face = nullptr;
};

Font::Font() : face_(std::make_unique<Face>()), atlas_(kAtlasSize, kAtlasSize) {
    // White with no coverage, except one opaque texel at (0, 0) for untextured quads.
    auto& px = atlas_.pixels();
    // Alpha is every fourth byte, from index 3. Shelves start at (1, 1), so no glyph overwrites
    // the opaque texel.
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 0;
    px[3] = 255;
}

Font::~Font() {
    if (face_->face) FT_Done_Face(face_->face);
}

std::unique_ptr<Font> Font::Open(const std::filesystem::path& file, int faceIndex) {
    FT_Library lib = Library();
    if (!lib) return nullptr;
    // The constructor is private, which rules out std::make_unique here.
    std::unique_ptr<Font> font(new Font());
    if (FT_New_Face(lib, file.string().c_str(), faceIndex, &font->face_->face) != 0) {
        LogError("cannot open the font {}", file.string());
        // Null tells the destructor that there is no face to release.
        font->face_->face = nullptr;
        return nullptr;
    }
    return font;
}

Font* Font::Default() {
    // Opening is tried once; a failure stays null for the rest of the run.
    static std::unique_ptr<Font> font = Open(kDefaultPath);
    return font.get();
}

void Font::SetSize(int pixelSize) {
    if (pixelSize == currentSize_) return;
    FT_Set_Pixel_Sizes(face_->face, 0, static_cast<FT_UInt>(pixelSize));
    currentSize_ = pixelSize;
}

float Font::LineHeight(int pixelSize) {
    SetSize(pixelSize);
    // FreeType gives these metrics in 1/64 pixel, so 1216 means 19 pixels.
    return static_cast<float>(face_->face->size->metrics.height) / 64.0f;
}

float Font::Ascender(int pixelSize) {
    SetSize(pixelSize);
    return static_cast<float>(face_->face->size->metrics.ascender) / 64.0f;
}

bool Font::Place(int w, int h, int& x, int& y) {
    // Glyphs fill shelves from left to right with a one-texel gap. At shelfX_ 1000 a glyph 30 wide
    // would need 1031, so a new shelf starts at x 1, above the tallest glyph of the old one. False
    // means that no height is left.
    if (shelfX_ + w + 1 > kAtlasSize) {
        shelfX_ = 1;
        shelfY_ += shelfHeight_ + 1;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + 1 > kAtlasSize) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + 1;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

const Glyph& Font::GetGlyph(char32_t cp, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 256);
    // The size sits in the high 32 bits and the code point in the low ones, so different pairs
    // never collide. It is the clamped size: requests for 300 and 256 share an entry.
    const uint64_t key = (static_cast<uint64_t>(pixelSize) << 32) | cp;
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    SetSize(pixelSize);
    Glyph g;
    if (FT_Load_Char(face_->face, cp, FT_LOAD_RENDER) == 0) {
        const FT_GlyphSlot slot = face_->face->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        g.width = static_cast<int>(bm.width);
        g.height = static_cast<int>(bm.rows);
        g.bearingX = slot->bitmap_left;
        g.bearingY = slot->bitmap_top;
        g.advance = static_cast<float>(slot->advance.x) / 64.0f;
        int x = 0, y = 0;
        // A space has an advance but no bitmap, so it takes no room in the atlas.
        if (g.width > 0 && g.height > 0) {
            if (!Place(g.width, g.height, x, y)) {
                // The atlas is full: start it afresh (glyphs are re-rendered as they are asked for).
                glyphs_.clear();
                auto& px = atlas_.pixels();
                for (size_t i = 3; i < px.size(); i += 4) px[i] = 0;
                px[3] = 255;
                shelfX_ = shelfY_ = 1;
                shelfHeight_ = 0;
                Place(g.width, g.height, x, y);
            }
            // Atlas rows go bottom-up like every texture; the glyph's top row lands highest.
            auto& px = atlas_.pixels();
            for (int row = 0; row < g.height; ++row)
                for (int col = 0; col < g.width; ++col) {
                    // With y 1 and height 10, bitmap row 0 lands in atlas row 10 and row 9 in
                    // atlas row 1.
                    const int ay = y + (g.height - 1 - row);
                    px[(static_cast<size_t>(ay) * kAtlasSize + (x + col)) * 4 + 3] = bm.buffer[row * bm.pitch + col];
                }
            atlas_.MarkChanged();
            g.u0 = static_cast<float>(x) / kAtlasSize;
            g.v0 = static_cast<float>(y) / kAtlasSize;
            g.u1 = static_cast<float>(x + g.width) / kAtlasSize;
            g.v1 = static_cast<float>(y + g.height) / kAtlasSize;
        }
    }
    // A failed load is cached too, as an empty glyph with no advance. The returned reference holds
    // until the atlas is started afresh, which clears the map.
    return glyphs_[key] = g;
}

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the number of continuation bytes, or -1 for a byte that
        // cannot start a sequence. E4 B8 AD has two: 4, then 0x138, then 0x4E2D.
        const int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        bool ok = extra >= 0 && i + extra < s.size();
        char32_t cp = extra <= 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; ok && k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2) ok = false;
            else cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Only one byte is skipped, so a valid character after a broken lead survives: E4 41
            // gives U+FFFD and then "A".
            ++i;
            continue;
        }
        out.push_back(cp);
        i += 1 + extra;
    }
    return out;
}

}  // namespace engine
