#pragma once
// A curve through a list of points, measured by arc length: a Catmull-Rom spline through every
// point (smooth) or straight segments between them. Sampled into a polyline once per change of
// the points, so that evaluating a distance is a binary search.
#include "engine/runtime/math.h"

#include <vector>

namespace engine {

class PathCurve {
  public:
    // Samples per segment of the smooth curve; straight segments need none in between.
    static constexpr int kSamplesPerSegment = 16;

    void Build(const std::vector<Vector3>& points, bool smooth);
    float length() const { return length_; }
    bool empty() const { return samples_.empty(); }

    struct Point {
        Vector3 position{0, 0, 0};
        Vector3 tangent{0, 0, 1};  // unit, towards growing distance
    };
    // The point at a distance along the curve, clamped to [0, length].
    Point AtDistance(float distance) const;

  private:
    std::vector<Vector3> samples_;
    std::vector<float> cumulative_;  // arc length at each sample
    float length_ = 0;
};

}  // namespace engine
