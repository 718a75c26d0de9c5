#pragma once
// A scroll view: dragging or the wheel moves `content` inside `viewport`, kept so that the
// content covers the viewport; optional scroll bars follow and drive it. RectMask2D clips the
// drawing of everything below its object to its rectangle.
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"

namespace engine {

class RectMask2D : public Component {
    ENGINE_COMPONENT(RectMask2D, Component)
};

class ScrollRect : public Behaviour, public PointerHandler {
    ENGINE_COMPONENT(ScrollRect, Behaviour)
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // defaults to this object's rectangle
    bool horizontal = false;
    bool vertical = true;
    float scrollSensitivity = 20;  // canvas units per wheel step
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;

    // 0..1 on each axis: 0 is the left / bottom end of the content.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 n);

    void Start() override;
    bool AcceptsPointer() const override { return isActiveAndEnabled(); }
    bool HandlesDrag() const override { return true; }
    bool HandlesScroll() const override { return true; }
    void OnDrag(const PointerEventData& e) override;
    void OnScroll(const PointerEventData& e) override;
    static void Reflect(TypeBuilder<ScrollRect>& t);

private:
    void MoveBy(Vector2 pixels);
    void Clamp();
    void SyncBars();
    Rect ViewRect() const;
};

}  // namespace engine
