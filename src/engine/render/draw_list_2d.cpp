/*
 * Gathers 2D quads into one vertex array and a list of commands, each a run of vertices sharing a
 * texture and clip. Both AddQuad overloads end in AddShadedQuad, which reads the innermost clip as
 * the quad is added, so a clip has to be pushed before the quads it limits.
 */
#include "engine/render/draw_list_2d.h"

#include "engine/render/mesh.h"
#include "engine/render/texture.h"

#include <algorithm>

namespace engine {

void DrawList2D::AddQuad(const Rect& r, const Texture* texture, const Color& color, Vector4 uv) {
    const Vector2 corners[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
    AddQuad(corners, texture, color, uv);
}

void DrawList2D::AddQuad(const Vector2 corners[4], const Texture* texture, const Color& color,
                         Vector4 uv) {
    if (color.a <= 0) return;
    const Color colors[4] = {color, color, color, color};
    AddShadedQuad(corners, colors, texture, uv);
}

void DrawList2D::AddShadedQuad(const Vector2 corners[4], const Color colors[4],
                               const Texture* texture, Vector4 uv) {
    if (!texture) texture = Texture::White();
    const std::optional<Rect> clip =
        clips_.empty() ? std::nullopt : std::optional<Rect>(clips_.back());
    // Only the last command can grow, as its vertices must be contiguous: textures A, A, B, A give
    // three commands, starting at vertices 0, 12 and 18.
    if (commands_.empty() || commands_.back().texture != texture || commands_.back().clip != clip)
        commands_.push_back({texture, static_cast<uint32_t>(vertices_.size()), 0, clip});
    const Vector2 uvs[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
    for (int i : {0, 1, 2, 0, 2, 3})
        vertices_.push_back({corners[i].x, corners[i].y, uvs[i].x, uvs[i].y, PackColor(colors[i])});
    commands_.back().count += 6;
}

void DrawList2D::PushClip(const Rect& clip) {
    if (clips_.empty()) {
        clips_.push_back(clip);
        return;
    }
    const Rect& outer = clips_.back();
    const float x0 = std::max(outer.x, clip.x), y0 = std::max(outer.y, clip.y);
    const float x1 = std::min(outer.xMax(), clip.xMax()), y1 = std::min(outer.yMax(), clip.yMax());
    // Clips that do not overlap give zero size, not a negative one: x spans 0-10 and 20-30 leave
    // x0 = 20, x1 = 10, width 0.
    clips_.push_back({x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)});
}

void DrawList2D::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
}

void DrawList2D::Clear() {
    vertices_.clear();
    commands_.clear();
    clips_.clear();
}

DrawList2D& DrawList2D::Frame() {
    static DrawList2D list;
    return list;
}

}  // namespace engine
