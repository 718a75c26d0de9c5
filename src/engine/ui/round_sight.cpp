#include "engine/ui/round_sight.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REGISTER_COMPONENT(RoundSight)

void RoundSight::Reflect(TypeBuilder<RoundSight>& t) {
    t.Field("radius", &RoundSight::radius)
        .Field("edgeWidth", &RoundSight::edgeWidth)
        .Field("vignette", &RoundSight::vignette)
        .Field("reticleColor", &RoundSight::reticleColor)
        .Field("lineWidth", &RoundSight::lineWidth)
        .Field("postWidth", &RoundSight::postWidth)
        .Field("ticks", &RoundSight::ticks)
        .Field("viewCamera", &RoundSight::viewCamera);
}

RoundSight::Circle RoundSight::CircleIn(const Rect& rect) const {
    return {rect.center(), std::max(0.0f, radius) * std::min(rect.width, rect.height)};
}

namespace {
// A line of whole pixels: its width rounded to at least one pixel and its edges on pixel bounds,
// so that a thin line is one crisp row rather than two grey ones.
Rect PixelBar(float cx, float cy, float halfLength, float width, bool horizontal) {
    const float w = std::max(1.0f, std::round(width));
    const float across = std::round((horizontal ? cy : cx) - w / 2);
    const float a0 = std::round((horizontal ? cx : cy) - halfLength);
    const float len = std::round(2 * halfLength);
    return horizontal ? Rect{a0, across, len, w} : Rect{across, a0, w, len};
}
}  // namespace

void RoundSight::Draw(DrawList2D& list, const Rect& rect, float scale) const {
    // Scaled to nothing (a scope that has not opened yet) the sight hides nothing, so it leaves
    // the view whole rather than keep it to an empty circle.
    if (rect.width < 1 || rect.height < 1) {
        ReleaseView();
        return;
    }
    const Circle circle = CircleIn(rect);
    const Vector2 c = circle.centre;
    const float r = circle.radius;
    if (Camera* cam = viewCamera.Get()) {
        const float x0 = std::max(rect.x, std::floor(c.x - r)),
                    y0 = std::max(rect.y, std::floor(c.y - r));
        const float x1 = std::min(rect.xMax(), std::ceil(c.x + r)),
                    y1 = std::min(rect.yMax(), std::ceil(c.y + r));
        cam->screenClip = PixelRect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
        cam->screenDisc = Vector3(c.x, c.y, r);
    }
    // The lens's square, on whole pixels, and black beyond it to the rectangle's edges.
    const Color black = Color::Black();
    const float x0 = std::floor(c.x - r - 2), y0 = std::floor(c.y - r - 2);
    const float span = std::ceil(std::max(c.x + r + 2 - x0, c.y + r + 2 - y0));
    LensKey key{static_cast<int>(span), c.x - x0, c.y - y0, r,
                std::clamp(edgeWidth, 0.0f, 1.0f), std::clamp(vignette, 0.0f, 1.0f), scale};
    list.PushClip(rect);
    list.AddQuad(Rect{x0, y0, span, span}, &Lens(key), Color::White());
    const float left = rect.x - 1, right = rect.xMax() + 1, bottom = rect.y - 1, top = rect.yMax() + 1;
    list.AddQuad(Rect{left, bottom, right - left, std::max(0.0f, y0 - bottom)}, nullptr, black);
    list.AddQuad(Rect{left, y0 + span, right - left, std::max(0.0f, top - y0 - span)}, nullptr, black);
    list.AddQuad(Rect{left, y0, std::max(0.0f, x0 - left), span}, nullptr, black);
    list.AddQuad(Rect{x0 + span, y0, std::max(0.0f, right - x0 - span), span}, nullptr, black);
    list.PopClip();
    const float rim = r * (1 - key.edgeWidth);

    // The reticle: posts from the rim to a third of the way in, then the fine cross and its ticks.
    const float inner = r * 0.34f, post = postWidth * scale, fine = lineWidth * scale;
    const float postHalf = (rim - inner) / 2;
    for (float side : {-1.0f, 1.0f}) {
        list.AddQuad(PixelBar(c.x + side * (inner + postHalf), c.y, postHalf, post, true), nullptr,
                     reticleColor);
        list.AddQuad(PixelBar(c.x, c.y + side * (inner + postHalf), postHalf, post, false), nullptr,
                     reticleColor);
    }
    list.AddQuad(PixelBar(c.x, c.y, inner, fine, true), nullptr, reticleColor);
    list.AddQuad(PixelBar(c.x, c.y, inner, fine, false), nullptr, reticleColor);
    const float step = inner / static_cast<float>(std::max(1, ticks + 1));
    const float tick = std::max(3.0f, r * 0.025f);
    for (int k = 1; k <= ticks; ++k)
        for (float side : {-1.0f, 1.0f}) {
            const float d = side * step * static_cast<float>(k);
            list.AddQuad(PixelBar(c.x + d, c.y, tick, fine, false), nullptr, reticleColor);
            list.AddQuad(PixelBar(c.x, c.y + d, tick, fine, true), nullptr, reticleColor);
        }
}

const Texture& RoundSight::Lens(const LensKey& key) const {
    if (lens_ && lensKey_ == key) return *lens_;
    if (!lens_ || lens_->width() != key.size) lens_ = std::make_unique<Texture>(key.size, key.size);
    lensKey_ = key;
    const float r = key.r, rim = r * (1 - key.edgeWidth), glint = rim - 1.5f * key.scale;
    const float shaded = rim * (1 - key.vignette);  // where the vignette begins
    const Color wall{0.14f, 0.15f, 0.16f, 1}, glass{0.55f, 0.6f, 0.65f, 0.45f};
    std::vector<uint8_t>& px = lens_->pixels();
    auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
    for (int j = 0; j < key.size; ++j)
        for (int i = 0; i < key.size; ++i) {
            const float d = std::hypot(static_cast<float>(i) + 0.5f - key.cx,
                                       static_cast<float>(j) + 0.5f - key.cy);
            // The layers from the outside in, each laid over what is beneath it (colour times
            // alpha, then alpha): beyond the rim black, the tube's wall, the glint, the vignette.
            float cr = 0, cg = 0, cb = 0, a = 0;
            auto over = [&](Color c, float alpha) {
                cr = c.r * alpha + cr * (1 - alpha);
                cg = c.g * alpha + cg * (1 - alpha);
                cb = c.b * alpha + cb * (1 - alpha);
                a = alpha + a * (1 - alpha);
            };
            if (d >= r) over(Color::Black(), 1);
            if (d >= rim && d < r + 0.5f) {
                const float t = (d - rim) / std::max(r + 0.5f - rim, 1e-3f);
                over(Color{wall.r * (1 - t), wall.g * (1 - t), wall.b * (1 - t), 1}, 1);
            }
            if (d >= glint && d < rim) over(glass, glass.a * (d - glint) / std::max(rim - glint, 1e-3f));
            if (d >= shaded && d < rim) over(Color::Black(), 0.55f * (d - shaded) / std::max(rim - shaded, 1e-3f));
            uint8_t* p = &px[(static_cast<size_t>(j) * key.size + i) * 4];
            const float inv = a > 0 ? 1 / a : 0;
            p[0] = byte(cr * inv);
            p[1] = byte(cg * inv);
            p[2] = byte(cb * inv);
            p[3] = byte(a);
        }
    lens_->MarkChanged();
    return *lens_;
}

void RoundSight::OnDisable() { ReleaseView(); }

void RoundSight::ReleaseView() const {
    if (Camera* cam = viewCamera.Get()) {
        cam->screenClip.reset();
        cam->screenDisc.reset();
    }
}

}  // namespace engine
