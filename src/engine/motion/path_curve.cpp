/*
 * Turns control points into a polyline with a running arc length, then answers distance queries by
 * interpolating between two neighbouring samples. Build replaces all earlier samples; until it has
 * run with points, AtDistance returns a default point. Samples and cumulative lengths run in
 * parallel, so an index found in one is valid in the other.
 */
#include "engine/motion/path_curve.h"

#include <algorithm>

namespace engine {

namespace {
// Gives p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the tangents.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}
}  // namespace

void PathCurve::Build(const std::vector<Vector3>& points, bool smooth) {
    samples_.clear();
    cumulative_.clear();
    length_ = 0;
    if (points.empty()) return;
    if (!smooth || points.size() < 3) {
        samples_ = points;
    } else {
        const size_t n = points.size();
        // The end tangents mirror the neighbouring point, so the curve starts and ends on its
        // points.
        auto at = [&](long i) {
            if (i < 0) return 2.0f * points[0] - points[1];
            if (i >= static_cast<long>(n)) return 2.0f * points[n - 1] - points[n - 2];
            return points[static_cast<size_t>(i)];
        };
        for (size_t s = 0; s + 1 < n; ++s) {
            const long i = static_cast<long>(s);
            // k stops before the segment's end because the next segment starts there: three points
            // give 2 * 16 + 1 = 33 samples, the last one pushed below.
            for (int k = 0; k < kSamplesPerSegment; ++k)
                samples_.push_back(CatmullRom(at(i - 1), at(i), at(i + 1), at(i + 2),
                                              static_cast<float>(k) / kSamplesPerSegment));
        }
        samples_.push_back(points.back());
    }
    cumulative_.resize(samples_.size());
    cumulative_[0] = 0;
    for (size_t i = 1; i < samples_.size(); ++i)
        cumulative_[i] = cumulative_[i - 1] + Vec3::Distance(samples_[i - 1], samples_[i]);
    length_ = cumulative_.back();
}

PathCurve::Point PathCurve::AtDistance(float distance) const {
    Point p;
    if (samples_.empty()) return p;
    if (samples_.size() == 1 || length_ <= 0) {
        p.position = samples_[0];
        return p;
    }
    distance = std::clamp(distance, 0.0f, length_);
    // The segment [i-1, i] that holds the distance; zero-length segments are skipped.
    size_t i = static_cast<size_t>(
        std::upper_bound(cumulative_.begin(), cumulative_.end(), distance) - cumulative_.begin());
    // At the full length upper_bound returns the end, and the clamp brings it back to the last
    // segment. With lengths 0, 2, 5 a distance of 3 gives i = 2 and t = 1/3.
    i = std::clamp<size_t>(i, 1, samples_.size() - 1);
    while (i + 1 < samples_.size() && cumulative_[i] - cumulative_[i - 1] <= 0) ++i;
    const float span = cumulative_[i] - cumulative_[i - 1];
    const float t = span > 0 ? (distance - cumulative_[i - 1]) / span : 0;
    p.position = Vec3::LerpUnclamped(samples_[i - 1], samples_[i], t);
    const Vector3 dir = Vec3::Normalized(samples_[i] - samples_[i - 1]);
    if (dir != Vec3::zero) p.tangent = dir;
    return p;
}

}  // namespace engine
