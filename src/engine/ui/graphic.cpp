/*
 * Draws solid rectangles and sprites into a 2D draw list. Image::Draw either emits one quad, cut
 * down for horizontal and vertical fills, or, for a partial radial fill, a fan of slices built
 * from the points RadialOutline returns. The fill amount is kept within 0 to 1 by SetFillAmount
 * and clamped again when drawing.
 */
#include "engine/ui/graphic.h"

#include "engine/runtime/game_object.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REGISTER_COMPONENT(Graphic)
ENGINE_REGISTER_COMPONENT(Image)

void Graphic::Reflect(TypeBuilder<Graphic>& t) {
    t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

void Graphic::Draw(DrawList2D& list, const Rect& rect, float) const { list.AddQuad(rect, nullptr, drawColor()); }

void Image::Reflect(TypeBuilder<Image>& t) {
    t.Field("sprite", &Image::sprite)
        .Field("imageType", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("fillAmount", &Image::fillAmount_)
        .Method("SetFillAmount", &Image::SetFillAmount);
}

// Reflection writes fillAmount_ directly, past the setter, so a loaded value is clamped here.
void Image::Awake() { SetFillAmount(fillAmount_); }

void Image::SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }

void Image::Draw(DrawList2D& list, const Rect& rect, float) const {
    const Texture* tex = sprite ? sprite.Get() : nullptr;
    Rect r = rect;
    Vector4 uv{0, 0, 1, 1};
    if (type == ImageType::Filled) {
        const float f = Mathf::Clamp01(fillAmount_);
        if (f <= 0) return;
        // A full radial fill skips the fan and ends in the plain quad at the bottom, with the
        // whole sprite.
        if (fillMethod == FillMethod::Radial360 && f < 1) {
            const std::vector<Vector2> outline = RadialOutline(rect, f, fillOrigin, fillClockwise);
            auto uvAt = [&](Vector2 p) {
                return Vector2{rect.width > 0 ? (p.x - rect.x) / rect.width : 0, rect.height > 0 ? (p.y - rect.y) / rect.height : 0};
            };
            // A fan of thin slices; each slice is a quad whose last two corners meet.
            const Vector2 c = outline[0];
            // Point 0 is the centre and the rest follow the border, so each neighbouring pair
            // makes one slice.
            for (size_t i = 1; i + 1 < outline.size(); ++i) {
                const Vector2 corners[4] = {c, outline[i], outline[i + 1], outline[i + 1]};
                const Vector2 uc = uvAt(c), ue = uvAt(outline[i + 1]);
                list.AddQuad(corners, tex, drawColor(), {uc.x, uc.y, ue.x, ue.y});
            }
            return;
        }
        if (fillMethod == FillMethod::Horizontal) {
            r.width = rect.width * f;
            // Rectangle and texture range shrink together, so the sprite is cut and not squeezed.
            // With x 100, width 200, amount 0.25 and origin 1, the quad is 50 wide at x 250 and
            // samples u from 0.75 to 1.
            if (fillOrigin == 1) r.x = rect.xMax() - r.width, uv.x = 1 - f;
            else uv.z = f;
        } else if (fillMethod == FillMethod::Vertical) {
            r.height = rect.height * f;
            if (fillOrigin == 1) r.y = rect.yMax() - r.height, uv.y = 1 - f;
            else uv.w = f;
        }
    }
    list.AddQuad(r, tex, drawColor(), uv);
}

}  // namespace engine

namespace engine {

std::vector<Vector2> Image::RadialOutline(const Rect& rect, float amount, int origin, bool clockwise) {
    const Vector2 c = rect.center();
    const Vector2 half{rect.width / 2, rect.height / 2};
    // Angles in turns from the origin direction, in the sweep's sense.
    const float startAngle = (origin == 1 ? 0.0f : origin == 2 ? 0.25f : origin == 3 ? 0.5f : 0.75f);  // turns, counter-clockwise from +x
    // Angles grow counter-clockwise, so a clockwise sweep subtracts turns from the start.
    const float sense = clockwise ? -1.0f : 1.0f;
    auto pointAt = [&](float t) {
        const float a = (startAngle + sense * t) * 2 * Mathf::PI;
        const Vector2 d{std::cos(a) * half.x, std::sin(a) * half.y};
        // Dividing by the larger relative extent pushes the point out to the border. For half
        // sizes 100 and 50 at an eighth of a turn, d is about (70.7, 35.4) and m 0.707, which
        // gives (100, 50) from the centre. The small floor avoids dividing by zero on an empty
        // rectangle.
        const float m = std::max(std::fabs(d.x) / std::max(half.x, 1e-6f), std::fabs(d.y) / std::max(half.y, 1e-6f));
        return m > 0 ? c + d / m : c;
    };
    amount = Mathf::Clamp01(amount);
    std::vector<float> ts{0};
    // The corners lie at these turns from the start, whatever the rectangle's shape.
    for (int k = 0; k < 4; ++k) {
        const float cornerAngle = std::atan2((k < 2 ? 1.0f : -1.0f) * half.y, (k == 0 || k == 3 ? 1.0f : -1.0f) * half.x) / (2 * Mathf::PI);
        float t = (cornerAngle - startAngle) * sense;
        // Wraps into 0 to 1. In a square with origin 0, clockwise, the bottom left corner at
        // -0.375 gives 1.125 and so 0.125. The ends of the sweep are left out by the test below
        // because they are added separately.
        t -= std::floor(t);
        if (t > 0 && t < amount) ts.push_back(t);
    }
    ts.push_back(amount);
    // Corners are found in a fixed order, not in sweep order; unsorted, the slices would overlap.
    std::sort(ts.begin(), ts.end());
    // The centre has to come first, since Draw takes point 0 as the hub of the fan.
    std::vector<Vector2> out{c};
    for (float t : ts) out.push_back(pointAt(t));
    return out;
}

}  // namespace engine
