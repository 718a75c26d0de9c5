/*
 * Scrolls a content rectangle behind a view by changing its anchoredPosition, which is the only
 * place the scroll position is stored. Drags, the wheel and the scroll bars all end in MoveBy,
 * which shifts the content, lets Clamp pull it back to the view's edges and then has SyncBars
 * update the bars. Positions are compared in screen pixels and divided by the canvas scale before
 * they are written. The bars are set without notification, so the listeners added in Start do not
 * feed a move back into itself.
 */
#include "engine/ui/scroll_rect.h"

#include "engine/runtime/game_object.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RectMask2D)
ENGINE_REGISTER_COMPONENT(ScrollRect)

void ScrollRect::Reflect(TypeBuilder<ScrollRect>& t) {
    t.Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
        .Field("horizontalScrollbar", &ScrollRect::horizontalScrollbar)
        .Field("verticalScrollbar", &ScrollRect::verticalScrollbar);
}

// The viewport if set, else this object's own rectangle, else an empty one.
Rect ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport.Get()) return v->ScreenRect();
    if (auto* own = GetComponent<RectTransform>()) return own->ScreenRect();
    return {};
}

void ScrollRect::Start() {
    // The listeners hold a Ref and check it on each call, as the bar may outlive this object. Each
    // one replaces its own axis and passes the current position for the other.
    Ref<ScrollRect> self(this);
    if (Scrollbar* h = horizontalScrollbar.Get())
        h->onValueChanged.AddListener([self](const Value& v) {
            if (ScrollRect* s = self.Get(); s && v.As<float>()) s->SetNormalizedPosition({*v.As<float>(), s->normalizedPosition().y});
        });
    if (Scrollbar* vb = verticalScrollbar.Get())
        vb->onValueChanged.AddListener([self](const Value& v) {
            if (ScrollRect* s = self.Get(); s && v.As<float>()) s->SetNormalizedPosition({s->normalizedPosition().x, *v.As<float>()});
        });
    // Brings the content within bounds and the bars in step before the first input.
    Clamp();
    SyncBars();
}

// With a view 200 high at y = 0 and content 500 high at y = -150, the spare height is 300 and the
// result is 150 / 300 = 0.5. An axis where the content fits has nothing to scroll and gives 0.
Vector2 ScrollRect::normalizedPosition() const {
    RectTransform* c = content.Get();
    if (!c) return {0, 0};
    const Rect view = ViewRect(), r = c->ScreenRect();
    const float spareX = r.width - view.width, spareY = r.height - view.height;
    return {spareX > 0 ? Mathf::Clamp01((view.x - r.x) / spareX) : 0, spareY > 0 ? Mathf::Clamp01((view.y - r.y) / spareY) : 0};
}

void ScrollRect::SetNormalizedPosition(Vector2 n) {
    RectTransform* c = content.Get();
    if (!c) return;
    const Rect view = ViewRect(), r = c->ScreenRect();
    const float spareX = std::max(0.0f, r.width - view.width), spareY = std::max(0.0f, r.height - view.height);
    // The inverse of normalizedPosition: 0.5 of a spare height of 300 puts the content's bottom
    // 150 pixels below the view's.
    const Vector2 wanted{view.x - Mathf::Clamp01(n.x) * spareX, view.y - Mathf::Clamp01(n.y) * spareY};
    MoveBy({horizontal ? wanted.x - r.x : 0, vertical ? wanted.y - r.y : 0});
}

void ScrollRect::MoveBy(Vector2 pixels) {
    RectTransform* c = content.Get();
    if (!c) return;
    const float s = c->canvasScale();
    if (!horizontal) pixels.x = 0;
    if (!vertical) pixels.y = 0;
    // The argument is in pixels but anchoredPosition is in canvas units; at scale 2, a move of 10
    // pixels adds 5.
    c->anchoredPosition += pixels / s;
    Clamp();
    SyncBars();
}

// Works on both axes whatever `horizontal` and `vertical` say, so an axis that cannot be scrolled
// is still aligned. For tall content whose bottom is 30 pixels above the view's, fix.y is -30,
// which closes the gap.
void ScrollRect::Clamp() {
    RectTransform* c = content.Get();
    if (!c) return;
    const Rect view = ViewRect(), r = c->ScreenRect();
    const float s = c->canvasScale();
    Vector2 fix{0};
    // Content larger than the view may not leave a gap; smaller content stays at the top left.
    if (r.width > view.width) fix.x = r.x > view.x ? view.x - r.x : r.xMax() < view.xMax() ? view.xMax() - r.xMax() : 0;
    else fix.x = view.x - r.x;
    if (r.height > view.height) fix.y = r.y > view.y ? view.y - r.y : r.yMax() < view.yMax() ? view.yMax() - r.yMax() : 0;
    else fix.y = view.yMax() - r.yMax();
    c->anchoredPosition += fix / s;
}

void ScrollRect::SyncBars() {
    const Vector2 n = normalizedPosition();
    RectTransform* c = content.Get();
    const Rect view = ViewRect();
    // Without content the view stands in for it, which gives full-size bars at 0.
    const Rect r = c ? c->ScreenRect() : view;
    if (Scrollbar* h = horizontalScrollbar.Get()) {
        // The handle's share of the bar is the visible share of the content: a view of 200 over
        // content of 500 gives 0.4.
        h->SetSize(r.width > 0 ? view.width / r.width : 1);
        h->SetValueWithoutNotify(n.x);
    }
    if (Scrollbar* v = verticalScrollbar.Get()) {
        v->SetSize(r.height > 0 ? view.height / r.height : 1);
        v->SetValueWithoutNotify(n.y);
    }
}

void ScrollRect::OnDrag(const PointerEventData& e) { MoveBy(e.delta); }

void ScrollRect::OnScroll(const PointerEventData& e) {
    RectTransform* c = content.Get();
    // MoveBy divides by the scale again, so a wheel step moves the content by scrollSensitivity
    // canvas units at any scale.
    const float s = c ? c->canvasScale() : 1;
    // Wheel up shows what is above: the content moves down.
    MoveBy({-e.scrollDelta.x * scrollSensitivity * s, -e.scrollDelta.y * scrollSensitivity * s});
}

}  // namespace engine
