#pragma once
// Slider: a value in [min, max] (whole numbers when asked), set by dragging along its area;
// onValueChanged fires only when the value changes. Scrollbar: a value in [0, 1] with a handle
// of `size`, optionally in steps.
#include "engine/runtime/named_enum.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
    ENGINE_COMPONENT(Slider, Selectable)
public:
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    UiEvent onValueChanged;  // passes the new value

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool on);
    float normalizedValue() const;
    void SetNormalizedValue(float n);
    // Where the handle's centre sits for a value, in screen pixels (for scripted drags).
    Vector2 ScreenPointForValue(float v) const;

    void Awake() override;
    bool HandlesDrag() const override { return true; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    static void Reflect(TypeBuilder<Slider>& t);

private:
    float Clamped(float v) const;
    Rect DragArea() const;
    void FollowPointer(Vector2 p);
    void Refresh();
    float minValue_ = 0, maxValue_ = 1, value_ = 0;
    bool wholeNumbers_ = false;
    Vector2 grabOffset_{0};
};

class Scrollbar : public Selectable {
    ENGINE_COMPONENT(Scrollbar, Selectable)
public:
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    int numberOfSteps = 0;  // 0 or 1: continuous
    UiEvent onValueChanged;

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float size() const { return size_; }
    void SetSize(float s);

    void Awake() override;
    bool HandlesDrag() const override { return true; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    static void Reflect(TypeBuilder<Scrollbar>& t);

private:
    float Stepped(float v) const;
    void FollowPointer(Vector2 p);
    void Refresh();
    float value_ = 0, size_ = 0.2f;
    Vector2 grabOffset_{0};
};

}  // namespace engine

ENGINE_ENUM_FIELD_NAMES(engine::SliderDirection, "LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom")
