/*
 * Computes where a UI object lies on the screen from its anchors, pivot, offset and size.
 * ScreenRect climbs the parents recursively until one has no RectTransform, then each level lays
 * itself out inside the rectangle returned from above through ScreenRectIn. Nothing is cached, so
 * a call reflects the current values of all ancestors and costs more the deeper the object sits.
 */
#include "engine/ui/rect_transform.h"

#include "engine/window/screen.h"
#include "engine/runtime/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RectTransform)

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
}

Canvas* RectTransform::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

float RectTransform::canvasScale() const {
    const Canvas* c = canvas();
    // Without a canvas above, one unit is one pixel.
    return c ? c->scaleFactor() : 1.0f;
}

Rect RectTransform::ScreenRect() const {
    const Transform* parent = transform()->parent();
    const RectTransform* parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
    // A root canvas covers the screen; so does the area an orphan UI object is laid out in.
    const Rect screen{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    // The anchors and size of a root canvas are ignored; a canvas below another RectTransform is
    // laid out like any other object.
    if (!parentRect && GetComponent<Canvas>()) return screen;
    return ScreenRectIn(parentRect ? parentRect->ScreenRect() : screen, canvasScale());
}

// In an 800x600 parent at the origin with scale 2, centred anchors and pivot, offset (10, 0) and
// size 100x100 give an anchor point of (400, 300), a pivot at (420, 300), a size of 200x200 and a
// lower left corner at (320, 200).
Rect RectTransform::ScreenRectIn(const Rect& p, float s) const {
    const Vector2 pMin{p.x, p.y}, pSize{p.width, p.height};
    const Vector2 aMin = pMin + anchorMin * pSize, aMax = pMin + anchorMax * pSize;
    const Vector3 local = transform()->localPosition();
    const Vector3 scale = transform()->localScale();
    const Vector2 pivotPos = aMin + (aMax - aMin) * pivot + (anchoredPosition + Vector2(local.x, local.y)) * s;
    // The local scale applies to the whole size, the stretch between the anchors included, and the
    // pivot stays in place because the corner is derived from the scaled size.
    const Vector2 size = ((aMax - aMin) + sizeDelta * s) * Vector2(scale.x, scale.y);
    const Vector2 min = pivotPos - size * pivot;
    return {min.x, min.y, size.x, size.y};
}

}  // namespace engine
