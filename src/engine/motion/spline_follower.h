#pragma once
// Moves a rider along a path. The follower sits on the path object; the path's points are that
// object's children, in sibling order (inactive children included, the rider excluded if it is
// one). The rider moves only while the path object is active and the follower enabled:
// deactivating the path leaves the rider where it is and reactivating it continues from there.
//
//   percent       distance ratio along the path, 0 at the first point, 1 at the last (by arc
//                 length, so equal steps of percent are equal distances)
//   followSpeed   metres per second along the path, in the current direction
//   direction     +1 towards percent 1, -1 towards percent 0 (ping-pong flips it)
//   endBehaviour  at an end: Stop stays there, PingPong turns round, Loop starts again at the
//                 other end (a jump: the path is not closed)
//   applyRotation the rider faces the path's tangent (towards growing percent), then turns by
//                 rotationOffset (Euler degrees); (0, 180, 0) faces a rider running backwards
//   smooth        Catmull-Rom curve through the points; false: straight segments
//   endMessage    a method name sent to endReceiver (the path object when empty) each time the
//                 rider reaches an end: once on arrival for Stop, at every turn or wrap otherwise
// Steps in the engine-update phase on scaled time (MotionModule).
#include "engine/runtime/named_enum.h"
#include "engine/motion/path_curve.h"
#include "engine/runtime/component.h"
#include "engine/runtime/transform.h"

#include <string>
#include <vector>

namespace engine {

enum class PathEnd { Stop, PingPong, Loop };

class SplineFollower : public Behaviour {
    ENGINE_COMPONENT(SplineFollower, Behaviour)
  public:
    Ref<Transform> rider;
    double percent = 0;
    float followSpeed = 1;
    int direction = 1;
    PathEnd endBehaviour = PathEnd::Stop;
    bool applyRotation = true;
    Vector3 rotationOffset{0, 0, 0};
    bool smooth = true;
    std::string endMessage;
    Ref<GameObject> endReceiver;

    // Moves the rider by dt seconds of travel and places it.
    void Step(float dt);
    // The path's length in metres (rebuilt from the points when they moved).
    float Length();
    // Where a distance ratio lies on the path, in world space.
    Vector3 EvaluatePosition(double ratio);
    // True once a Stop path has brought the rider to the end it is heading for.
    bool AtEnd() const;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<SplineFollower>& t);

  private:
    void RefreshCurve();
    void PlaceRider();

    PathCurve curve_;
    std::vector<ObjectId> pointIds_;
    std::vector<uint64_t> pointVersions_;
    bool curveSmooth_ = true;
    bool built_ = false;
};

}  // namespace engine

ENGINE_ENUM_FIELD_NAMES(engine::PathEnd, "stop", "pingpong", "loop")
