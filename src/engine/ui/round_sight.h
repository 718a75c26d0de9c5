#pragma once
// A round sight over a camera's view: black beyond a circle centred in the rectangle, a lens edge
// and a vignette inside its rim, and a duplex reticle (thick posts from the rim, a fine cross and
// tick marks at the centre) drawn in window pixels, so it stays sharp whatever the 3D view's
// resolution. While shown it limits `viewCamera` to the circle: what the black hides is never
// drawn. A sight with no size hides nothing and leaves the view whole.
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

#include <memory>

namespace engine {

class RoundSight : public Graphic {
    ENGINE_COMPONENT(RoundSight, Graphic)
  public:
    float radius = 0.47f;      // of the rectangle's shorter side
    float edgeWidth = 0.035f;  // the lens rim, of the radius
    float vignette = 0.22f;    // the darkening inside the rim, of the radius
    Color reticleColor{0.02f, 0.02f, 0.02f, 1};
    float lineWidth = 1.5f;  // the fine cross, in reference pixels (the canvas scale applies)
    float postWidth = 6;     // the thick posts
    int ticks = 4;           // tick marks each way along the fine cross
    Ref<Camera> viewCamera;

    struct Circle {
        Vector2 centre;
        float radius;
    };
    Circle CircleIn(const Rect& rect) const;

    void Draw(DrawList2D& list, const Rect& rect, float scale) const override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<RoundSight>& t);

  private:
    // Gives `viewCamera` its whole view back.
    void ReleaseView() const;

    // The lens (black beyond the rim, the tube's wall, the glint and the vignette) as one picture
    // of the circle's square in window pixels, made again when the circle or the look changes:
    // drawn as one rectangle it keeps the rasteriser on its fast path, where rings of triangles
    // send every bin they touch through its per-pixel path.
    struct LensKey {
        int size = 0;
        float cx = 0, cy = 0, r = 0, edgeWidth = 0, vignette = 0, scale = 0;
        friend bool operator==(const LensKey&, const LensKey&) = default;
    };
    const Texture& Lens(const LensKey& key) const;
    mutable std::unique_ptr<Texture> lens_;
    mutable LensKey lensKey_;
};

}  // namespace engine
