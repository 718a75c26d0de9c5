/*
 * Advances a distance ratio along a curve built from child transforms and places the rider there.
 * Step refreshes the curve, moves percent, places the rider and then sends the end messages, so a
 * receiver finds the rider already in its new place. The curve is cached between calls and rebuilt
 * when the points or the smooth flag change. Enabling and disabling only join and leave the active
 * set, which keeps percent and direction as they were.
 */
#include "engine/motion/spline_follower.h"

#include "engine/runtime/active_set.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REGISTER_COMPONENT(SplineFollower)

void SplineFollower::Reflect(TypeBuilder<SplineFollower>& t) {
    t.Field("rider", &SplineFollower::rider)
        .Field("percent", &SplineFollower::percent)
        .Field("followSpeed", &SplineFollower::followSpeed)
        .Field("direction", &SplineFollower::direction)
        .Field("endBehaviour", &SplineFollower::endBehaviour)
        .Field("applyRotation", &SplineFollower::applyRotation)
        .Field("rotationOffset", &SplineFollower::rotationOffset)
        .Field("smooth", &SplineFollower::smooth)
        .Field("endMessage", &SplineFollower::endMessage)
        .Field("endReceiver", &SplineFollower::endReceiver);
}

void SplineFollower::OnEnable() {
    ActiveSet<SplineFollower>::Add(this);
}
void SplineFollower::OnDisable() {
    ActiveSet<SplineFollower>::Remove(this);
}

void SplineFollower::RefreshCurve() {
    const Transform* riderTransform = rider.Get();
    bool changed = !built_ || curveSmooth_ != smooth;
    size_t n = 0;
    for (Transform* child : transform()->children()) {
        // The rider may be a child too, and its own position must not become a point of the path.
        if (child == riderTransform) continue;
        // Compares in sibling order, so reordered points count as a change; the bounds test comes
        // first because n can pass the stored lists.
        if (n >= pointIds_.size() || pointIds_[n] != child->GetInstanceId() ||
            pointVersions_[n] != child->version())
            changed = true;
        ++n;
    }
    // Catches points removed from the end: going from four to three, the loop sees three matches.
    if (n != pointIds_.size()) changed = true;
    if (!changed) return;
    std::vector<Vector3> points;
    pointIds_.clear();
    pointVersions_.clear();
    for (Transform* child : transform()->children()) {
        if (child == riderTransform) continue;
        points.push_back(child->position());
        pointIds_.push_back(child->GetInstanceId());
        pointVersions_.push_back(child->version());
    }
    curve_.Build(points, smooth);
    curveSmooth_ = smooth;
    built_ = true;
}

float SplineFollower::Length() {
    RefreshCurve();
    return curve_.length();
}

Vector3 SplineFollower::EvaluatePosition(double ratio) {
    RefreshCurve();
    return curve_.AtDistance(static_cast<float>(std::clamp(ratio, 0.0, 1.0) * curve_.length()))
        .position;
}

bool SplineFollower::AtEnd() const {
    return endBehaviour == PathEnd::Stop &&
           ((direction >= 0 && percent >= 1) || (direction < 0 && percent <= 0));
}

void SplineFollower::Step(float dt) {
    RefreshCurve();
    if (curve_.empty()) return;
    const double length = curve_.length();
    percent = std::clamp(percent, 0.0, 1.0);
    if (direction == 0) direction = 1;
    int endsReached = 0;
    if (length > 0 && followSpeed != 0 && dt > 0) {
        // Taken before the move, so that a rider resting at a Stop end does not report its arrival
        // again on each step.
        const bool wasAtEnd = AtEnd();
        double d = percent * length + static_cast<double>(direction) * followSpeed * dt;
        // A step longer than the path folds or wraps as many times as it needs.
        for (int guard = 0; guard < 64 && (d > length || d < 0); ++guard) {
            const bool pastEnd = d > length;
            if (endBehaviour != PathEnd::Stop || !wasAtEnd) ++endsReached;
            switch (endBehaviour) {
                case PathEnd::Stop:
                    d = pastEnd ? length : 0;
                    break;
                case PathEnd::PingPong:
                    // With length 10, a d of 12 turns back to 8 and a d of -3 turns to 3.
                    d = pastEnd ? 2 * length - d : -d;
                    direction = -direction;
                    break;
                case PathEnd::Loop:
                    d = std::fmod(d, length);
                    // fmod keeps the sign: with length 10, -13 becomes -3, then 7.
                    if (d < 0) d += length;
                    break;
            }
        }
        percent = std::clamp(d / length, 0.0, 1.0);
        // Landing exactly on an end never enters the loop, so that arrival is counted here.
        if (endBehaviour == PathEnd::Stop && !wasAtEnd && AtEnd()) endsReached = 1;
        if (endBehaviour == PathEnd::Stop) endsReached = std::min(endsReached, 1);
    }
    // Runs even when nothing advanced, so a standing rider follows points that move.
    PlaceRider();
    if (endsReached > 0 && !endMessage.empty()) {
        GameObject* receiver = endReceiver ? endReceiver.Get() : gameObject();
        for (int i = 0; i < endsReached; ++i) receiver->SendMessage(endMessage);
    }
}

void SplineFollower::PlaceRider() {
    Transform* r = rider.Get();
    if (!r) return;
    const PathCurve::Point p = curve_.AtDistance(static_cast<float>(percent * curve_.length()));
    // A path without length has no direction to face, so the rider keeps its rotation.
    if (applyRotation && curve_.length() > 0)
        r->SetPositionAndRotation(p.position,
                                  Quat::LookRotation(p.tangent) * Quat::Euler(rotationOffset));
    else
        r->SetPosition(p.position);
}

}  // namespace engine
