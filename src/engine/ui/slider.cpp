/*
 * Turns pointer positions into values and values into anchors for two draggable widgets. A press
 * records where the handle was grabbed, then press and drag both go through FollowPointer, which
 * maps the point to 0..1 along the area and hands it to SetValue. SetValue limits or snaps the
 * value, stores it, moves the anchors through Refresh and then fires onValueChanged. The helpers
 * at the top work in 0..1 from left or bottom and flip for reversed directions, so the widgets
 * themselves keep unflipped values.
 */
#include "engine/ui/slider.h"

#include "engine/runtime/game_object.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Slider)
ENGINE_REGISTER_COMPONENT(Scrollbar)

namespace {
bool Horizontal(SliderDirection d) { return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft; }
bool Reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }

// The area a handle or fill moves in: its parent's rectangle, else the widget's own.
Rect AreaOf(const RectTransform* moving, const Component& widget) {
    // The parent is measured, not the moving rectangle, because that one shifts or stretches as
    // the value changes.
    if (moving)
        if (Transform* p = moving->transform()->parent())
            if (RectTransform* pr = p->GetComponent<RectTransform>()) return pr->ScreenRect();
    if (auto* own = widget.GetComponent<RectTransform>()) return own->ScreenRect();
    return {};
}

// Gives the pointer's place as 0..1 in the slider's direction. With area.x 100, width 200 and no
// offset, x = 150 gives 0.25 for LeftToRight and 0.75 for RightToLeft. Points beyond the ends
// clamp.
float Along(Vector2 p, const Rect& area, SliderDirection d, Vector2 offset) {
    const bool h = Horizontal(d);
    const float length = h ? area.width : area.height;
    // An area without length gives 0 and avoids dividing by zero.
    if (length <= 0) return 0;
    float n = (h ? p.x - offset.x - area.x : p.y - offset.y - area.y) / length;
    n = Mathf::Clamp01(n);
    return Reversed(d) ? 1 - n : n;
}

// Sets the anchors on the direction's axis only; the other axis keeps its own.
void SetAxisAnchors(RectTransform* r, SliderDirection d, float lo, float hi) {
    if (!r) return;
    const bool h = Horizontal(d);
    // Mirroring also swaps the ends, so the lower anchor stays the smaller: 0..0.25 becomes
    // 0.75..1.
    if (Reversed(d)) {
        const float l = 1 - hi, u = 1 - lo;
        lo = l;
        hi = u;
    }
    (h ? r->anchorMin.x : r->anchorMin.y) = lo;
    (h ? r->anchorMax.x : r->anchorMax.y) = hi;
}
}  // namespace

void Slider::Reflect(TypeBuilder<Slider>& t) {
    t.Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("direction", &Slider::direction)
        .Field("minValue", &Slider::minValue_)
        .Field("maxValue", &Slider::maxValue_)
        .Field("wholeNumbers", &Slider::wholeNumbers_)
        .Field("value", &Slider::value_)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Method("SetValue", &Slider::SetValue);
}

// Reflected fields are bound directly to the members, past the setters, so the value is brought
// into range here, without an event.
void Slider::Awake() {
    value_ = Clamped(value_);
    Refresh();
}

float Slider::Clamped(float v) const {
    // The limits may be given in either order, so they are sorted before clamping.
    const float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    v = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers_) v = Mathf::Round(v);
    return v;
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clamped(v);
    Refresh();
}

void Slider::SetValue(float v) {
    const float next = Clamped(v);
    // Compares after clamping and rounding: with whole numbers on, going from 3 to 3.2 is no
    // change and fires nothing.
    if (next == value_) return;
    value_ = next;
    Refresh();
    // The value and anchors are already updated, so a handler that reads value() sees the new one.
    const Value arg(value_);
    onValueChanged.Invoke(&arg);
}

void Slider::SetMinValue(float v) {
    minValue_ = v;
    SetValue(value_);
}

void Slider::SetMaxValue(float v) {
    maxValue_ = v;
    SetValue(value_);
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    SetValue(value_);
}

float Slider::normalizedValue() const {
    return maxValue_ == minValue_ ? 0 : Mathf::InverseLerp(minValue_, maxValue_, value_);
}

// Goes through SetValue, so rounding and the change event apply here too.
void Slider::SetNormalizedValue(float n) { SetValue(Mathf::Lerp(minValue_, maxValue_, n)); }

Rect Slider::DragArea() const { return AreaOf(handleRect ? handleRect.Get() : fillRect.Get(), *this); }

// The reverse of Along without a grab offset. For a RightToLeft range of 0..10 on an area with x
// 100 and width 200, the value 2.5 gives n = 0.25, flipped to 0.75, so x = 250.
Vector2 Slider::ScreenPointForValue(float v) const {
    const Rect a = DragArea();
    float n = maxValue_ == minValue_ ? 0 : Mathf::InverseLerp(minValue_, maxValue_, Clamped(v));
    if (Reversed(direction)) n = 1 - n;
    return Horizontal(direction) ? Vector2{a.x + n * a.width, a.center().y} : Vector2{a.center().x, a.y + n * a.height};
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    // Cleared first, so a press outside the handle uses the pointer's own position.
    grabOffset_ = Vector2(0);
    // Grabbing the handle keeps it under the finger instead of jumping to its centre.
    if (RectTransform* h = handleRect.Get()) {
        const Rect hr = h->ScreenRect();
        if (hr.Contains(e.position)) grabOffset_ = e.position - hr.center();
    }
    FollowPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) { FollowPointer(e.position); }

void Slider::FollowPointer(Vector2 p) {
    // Checked on each move, so a slider made non-interactable during a drag stops changing.
    if (!IsInteractable()) return;
    const float n = Along(p, DragArea(), direction, grabOffset_);
    SetValue(Mathf::Lerp(minValue_, maxValue_, n));
}

// The fill spans from the start to the value; the handle's two anchors meet at the value.
void Slider::Refresh() {
    const float n = normalizedValue();
    SetAxisAnchors(fillRect.Get(), direction, 0, n);
    SetAxisAnchors(handleRect.Get(), direction, n, n);
}

void Scrollbar::Reflect(TypeBuilder<Scrollbar>& t) {
    t.Field("handleRect", &Scrollbar::handleRect)
        .Field("direction", &Scrollbar::direction)
        .Field("numberOfSteps", &Scrollbar::numberOfSteps)
        .Field("value", &Scrollbar::value_)
        .Field("size", &Scrollbar::size_)
        .Field("onValueChanged", &Scrollbar::onValueChanged)
        .Method("SetValue", &Scrollbar::SetValue);
}

void Scrollbar::Awake() {
    size_ = Mathf::Clamp01(size_);
    value_ = Stepped(value_);
    Refresh();
}

// Snaps to evenly spaced stops that include both ends. Five steps give 0, 0.25, 0.5, 0.75 and 1,
// so 0.3 becomes Round(1.2) / 4 = 0.25. Below two steps there is no interval to divide by, and the
// value stays continuous.
float Scrollbar::Stepped(float v) const {
    v = Mathf::Clamp01(v);
    if (numberOfSteps > 1) v = Mathf::Round(v * static_cast<float>(numberOfSteps - 1)) / static_cast<float>(numberOfSteps - 1);
    return v;
}

void Scrollbar::SetValueWithoutNotify(float v) {
    value_ = Stepped(v);
    Refresh();
}

void Scrollbar::SetValue(float v) {
    const float next = Stepped(v);
    if (next == value_) return;
    value_ = next;
    Refresh();
    const Value arg(value_);
    onValueChanged.Invoke(&arg);
}

void Scrollbar::SetSize(float s) {
    size_ = Mathf::Clamp01(s);
    Refresh();
}

void Scrollbar::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    grabOffset_ = Vector2(0);
    if (RectTransform* h = handleRect.Get()) {
        const Rect hr = h->ScreenRect();
        if (hr.Contains(e.position)) grabOffset_ = e.position - hr.center();
    }
    FollowPointer(e.position);
}

void Scrollbar::OnDrag(const PointerEventData& e) { FollowPointer(e.position); }

void Scrollbar::FollowPointer(Vector2 p) {
    if (!IsInteractable()) return;
    const Rect a = AreaOf(handleRect.Get(), *this);
    const bool h = Horizontal(direction);
    const float full = h ? a.width : a.height;
    // The handle covers size_ of the area, so only the rest is travel. With a length of 200 and
    // size 0.2, travel is 160 and half the handle is 20; a pointer 100 along gives (100 - 20) /
    // 160 = 0.5.
    const float travel = full * (1 - size_);
    // A handle that fills the area has nowhere to go, so the value stays as it is.
    if (travel <= 0) return;
    // The handle's centre moves from half its size in to half its size short of the end.
    const float centre = (h ? p.x - grabOffset_.x - a.x : p.y - grabOffset_.y - a.y) - full * size_ / 2;
    float n = Mathf::Clamp01(centre / travel);
    if (Reversed(direction)) n = 1 - n;
    SetValue(n);
}

void Scrollbar::Refresh() {
    // Scaling by the free part keeps the handle inside: at size 0.2, value 0.5 spans 0.4..0.6 and
    // value 1 spans 0.8..1.
    const float lo = value_ * (1 - size_);
    SetAxisAnchors(handleRect.Get(), direction, lo, lo + size_);
}

}  // namespace engine
