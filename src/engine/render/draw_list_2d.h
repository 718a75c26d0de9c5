#pragma once
// Screen-space drawing, collected during the frame and drawn over the 3D view at its end: the UI
// canvases first (by sorting order), then the immediate-mode GUI. Pixels, origin bottom left.
#include "engine/runtime/math.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

class Texture;

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 center() const { return {x + width / 2, y + height / 2}; }
    bool Contains(Vector2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Vertex2D {
    float x, y, u, v;
    uint32_t color;
};

struct DrawCommand2D {
    const Texture* texture;
    uint32_t first;
    uint32_t count;
    std::optional<Rect> clip;
};

class DrawList2D {
  public:
    // uv rectangle (u0, v0)-(u1, v1), v up.
    void AddQuad(const Rect& r, const Texture* texture, const Color& color,
                 Vector4 uv = {0, 0, 1, 1});
    void AddQuad(const Vector2 corners[4], const Texture* texture, const Color& color,
                 Vector4 uv = {0, 0, 1, 1});
    // A colour per corner, blended across the quad (gradients, soft rings).
    void AddShadedQuad(const Vector2 corners[4], const Color colors[4],
                       const Texture* texture = nullptr, Vector4 uv = {0, 0, 1, 1});
    void PushClip(const Rect& clip);
    void PopClip();
    void Clear();

    const std::vector<Vertex2D>& vertices() const { return vertices_; }
    const std::vector<DrawCommand2D>& commands() const { return commands_; }

    // The list drawn at the end of this frame.
    static DrawList2D& Frame();

  private:
    std::vector<Vertex2D> vertices_;
    std::vector<DrawCommand2D> commands_;
    std::vector<Rect> clips_;
};

}  // namespace engine
