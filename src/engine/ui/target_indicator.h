#pragma once
// An overlay that marks tracked objects on screen: a frame around the point above each one
// (pinned to the screen edge when it is off screen or behind the view). Tracking starts and
// stops as a whole; objects that are destroyed or inactive are skipped.
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"

#include <vector>

namespace engine {

class TargetIndicatorOverlay : public Graphic {
    ENGINE_COMPONENT(TargetIndicatorOverlay, Graphic)
public:
    std::vector<Ref<GameObject>> targets;
    Ref<Camera> viewCamera;   // the main camera when empty
    float heightOffset = 2;   // metres above the object's origin
    float markerSize = 28;    // canvas units
    float edgeMargin = 24;

    TargetIndicatorOverlay() { raycastTarget = false; }
    bool tracking() const { return tracking_; }
    // Tracks the current `targets`, or the given list in their place.
    void StartTracking();
    void StartTracking(const std::vector<GameObject*>& objects) { StartTrackingObjects(objects); }
    void StopTracking();
    void StartTrackingObjects(const std::vector<GameObject*>& objects);
    void Track(GameObject* go);
    void Untrack(GameObject* go);

    // Where each marker is drawn this frame (screen pixels), in target order.
    std::vector<Vector2> MarkerPositions(const Rect& area) const;
    void Draw(DrawList2D& list, const Rect& rect, float scale) const override;
    static void Reflect(TypeBuilder<TargetIndicatorOverlay>& t);

private:
    bool tracking_ = false;
};

}  // namespace engine
