#pragma once
// Rectangle layout for UI objects: anchors (fractions of the parent's rectangle), a pivot, the
// pivot's offset from its anchor point and the size beyond the anchors, in canvas units (the
// canvas scale turns them into pixels). The object's Transform adds its local position (x, y)
// to the offset and scales the rectangle about the pivot, so tweens move and scale UI too.
#include "engine/render/draw_list_2d.h"
#include "engine/runtime/component.h"
#include "engine/runtime/math.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
    ENGINE_COMPONENT(RectTransform, Component)
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};

    // The rectangle in screen pixels, origin at the bottom left.
    Rect ScreenRect() const;
    // The same, given the parent's screen rectangle (the screen when the parent has none) and the
    // scale of this object's canvas: for walks down the tree, which know both already.
    Rect ScreenRectIn(const Rect& parent, float scale) const;
    // The nearest canvas at or above this object, or null.
    Canvas* canvas() const;
    float canvasScale() const;

    static void Reflect(TypeBuilder<RectTransform>& t);
};

}  // namespace engine
