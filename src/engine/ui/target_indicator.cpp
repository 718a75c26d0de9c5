/*
 * Projects a point above each tracked object to the screen and draws a square frame with a centre
 * dot there. Draw asks MarkerPositions for the points on each call, so markers follow moving
 * objects without stored positions. The tracking flag gates the output only: targets can be edited
 * while it is off and are kept when tracking stops.
 */
#include "engine/ui/target_indicator.h"

#include "engine/runtime/game_object.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER_COMPONENT(TargetIndicatorOverlay)

void TargetIndicatorOverlay::Reflect(TypeBuilder<TargetIndicatorOverlay>& t) {
    t.Field("targets", &TargetIndicatorOverlay::targets)
        .Field("viewCamera", &TargetIndicatorOverlay::viewCamera)
        .Field("heightOffset", &TargetIndicatorOverlay::heightOffset)
        .Field("markerSize", &TargetIndicatorOverlay::markerSize)
        .Field("edgeMargin", &TargetIndicatorOverlay::edgeMargin)
        .Field("tracking", &TargetIndicatorOverlay::tracking_)
        .Method("StartTracking", &TargetIndicatorOverlay::StartTracking)
        .Method("StopTracking", &TargetIndicatorOverlay::StopTracking);
}

void TargetIndicatorOverlay::StartTracking() { tracking_ = true; }
void TargetIndicatorOverlay::StopTracking() { tracking_ = false; }

// Replaces the whole target list and switches tracking on, whatever the state before.
void TargetIndicatorOverlay::StartTrackingObjects(const std::vector<GameObject*>& objects) {
    targets.clear();
    for (GameObject* go : objects) targets.emplace_back(go);
    tracking_ = true;
}

// Adds an object once, comparing references; it does not switch tracking on.
void TargetIndicatorOverlay::Track(GameObject* go) {
    if (std::find(targets.begin(), targets.end(), Ref<GameObject>(go)) == targets.end()) targets.emplace_back(go);
}

void TargetIndicatorOverlay::Untrack(GameObject* go) { std::erase(targets, Ref<GameObject>(go)); }

std::vector<Vector2> TargetIndicatorOverlay::MarkerPositions(const Rect& area) const {
    std::vector<Vector2> out;
    if (!tracking_) return out;
    // The assigned camera wins over the main one; with neither there are no markers.
    const Camera* cam = viewCamera.Get() ? viewCamera.Get() : Camera::main();
    if (!cam) return out;
    for (const Ref<GameObject>& ref : targets) {
        GameObject* go = ref.Get();
        // Skipped targets leave no gap in the result, so its indices need not match those of
        // `targets`.
        if (!go || !go->activeInHierarchy()) continue;
        Vector3 p = cam->WorldToScreenPoint(go->transform()->position() + Vector3(0, heightOffset, 0));
        Vector2 s{p.x, p.y};
        // A negative depth means the point lies behind the camera. With the centre at x = 500, a
        // mirrored x of 700 turns back to 300.
        if (p.z < 0) {
            // Behind the view the projection mirrors; push the marker to the bottom edge instead.
            s = area.center() - (s - area.center());
            s.y = area.y;
        }
        // Keeps marker centres inside the margin: in an area from 0 to 1000 with margin 24, x =
        // 1200 becomes 976. A target behind the view ends at the margin above the bottom edge.
        s.x = std::clamp(s.x, area.x + edgeMargin, area.xMax() - edgeMargin);
        s.y = std::clamp(s.y, area.y + edgeMargin, area.yMax() - edgeMargin);
        out.push_back(s);
    }
    return out;
}

void TargetIndicatorOverlay::Draw(DrawList2D& list, const Rect& rect, float scale) const {
    // Lines scale with the canvas but stay at least 2 pixels thick: scale 0.5 would give 1.5.
    const float size = markerSize * scale, thick = std::max(2.0f, 3 * scale);
    const Color c = drawColor();
    for (Vector2 p : MarkerPositions(rect)) {
        // The marker point is the frame's centre, so the corner lies half a size to the left and
        // below.
        const float x = p.x - size / 2, y = p.y - size / 2;
        list.AddQuad(Rect{x, y, size, thick}, nullptr, c);
        list.AddQuad(Rect{x, y + size - thick, size, thick}, nullptr, c);
        list.AddQuad(Rect{x, y, thick, size}, nullptr, c);
        list.AddQuad(Rect{x + size - thick, y, thick, size}, nullptr, c);
        list.AddQuad(Rect{p.x - thick, p.y - thick, thick * 2, thick * 2}, nullptr, c);
    }
}

}  // namespace engine
