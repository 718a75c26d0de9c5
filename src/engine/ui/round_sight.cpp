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
constexpr int kSegments = 128;  // smooth at a 1440-pixel circle

Vector2 OnCircle(Vector2 c, float r, int i) {
    const float a = 6.2831853f * static_cast<float>(i) / kSegments;
    return {c.x + r * std::cos(a), c.y + r * std::sin(a)};
}

// A ring between two radii, its colour blended from the inner to the outer edge.
void Ring(DrawList2D& list, Vector2 c, float inner, float outer, Color inColor, Color outColor) {
    if (outer <= inner) return;
    const Color colors[4] = {inColor, inColor, outColor, outColor};
    for (int i = 0; i < kSegments; ++i) {
        const Vector2 q[4] = {OnCircle(c, inner, i), OnCircle(c, inner, i + 1),
                              OnCircle(c, outer, i + 1), OnCircle(c, outer, i)};
        list.AddShadedQuad(q, colors);
    }
}

// Black over all of `clip` beyond a circle. Close to the circle a thin ring; beyond it, bands
// above and below and, beside the circle, strips that step in towards it: rectangles, which the
// rasteriser fills on its fast path (a ring out to the corners would send half the window through
// its per-pixel path), with a small triangle in the notch of each step.
void BlackBeyond(DrawList2D& list, const Rect& clip, Vector2 c, float r) {
    const Color black = Color::Black();
    // The ring reaches past the blur of a view drawn at a small share and stretched.
    const float outer = r + 8;
    Ring(list, c, r, outer + 1, black, black);
    const float x0 = clip.x - 1, x1 = clip.xMax() + 1;
    list.AddQuad(Rect{x0, clip.y - 1, x1 - x0, std::max(0.0f, c.y - outer - clip.y + 1)}, nullptr,
                 black);
    list.AddQuad(Rect{x0, c.y + outer, x1 - x0, std::max(0.0f, clip.yMax() + 1 - c.y - outer)},
                 nullptr, black);
    constexpr int kSteps = 16;  // a quarter of the circle
    for (int i = 0; i < kSteps; ++i) {
        const float a = 1.5707963f * static_cast<float>(i) / kSteps,
                    b = 1.5707963f * static_cast<float>(i + 1) / kSteps;
        // From the middle out: the strip's near edge is where the circle is wider.
        const float nearHalf = outer * std::cos(a), farHalf = outer * std::cos(b);
        const float dNear = outer * std::sin(a), dFar = outer * std::sin(b);
        for (float up : {-1.0f, 1.0f}) {
            const float yNear = c.y + up * dNear, yFar = c.y + up * dFar;
            const float yLow = std::min(yNear, yFar), height = std::abs(yFar - yNear);
            for (float side : {-1.0f, 1.0f}) {
                const float xNear = c.x + side * nearHalf, xFar = c.x + side * farHalf;
                const float left = side > 0 ? xNear : x0, right = side > 0 ? x1 : xNear;
                list.AddQuad(Rect{left, yLow, right - left, height}, nullptr, black);
                const Vector2 notch[4] = {{xNear, yNear}, {xNear, yFar}, {xFar, yFar}, {xFar, yFar}};
                list.AddQuad(notch, nullptr, black);
            }
        }
    }
}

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
    const Color black = Color::Black();
    const Color clear = Color::Clear();
    list.PushClip(rect);
    BlackBeyond(list, rect, c, r);  // beyond the lens
    list.PopClip();
    const float rim = r * (1 - std::clamp(edgeWidth, 0.0f, 1.0f));
    Ring(list, c, rim, r + 0.5f, Color{0.14f, 0.15f, 0.16f, 1}, black);  // the tube's wall
    Ring(list, c, rim - 1.5f * scale, rim, clear,
         Color{0.55f, 0.6f, 0.65f, 0.45f});  // glint on the glass
    Ring(list, c, rim * (1 - std::clamp(vignette, 0.0f, 1.0f)), rim, clear, Color{0, 0, 0, 0.55f});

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

void RoundSight::OnDisable() { ReleaseView(); }

void RoundSight::ReleaseView() const {
    if (Camera* cam = viewCamera.Get()) {
        cam->screenClip.reset();
        cam->screenDisc.reset();
    }
}

}  // namespace engine
