/*
 * Builds a navmesh from the walkable colliders when they change, runs a Detour crowd over it and
 * writes the result back to the agents' transforms. Update first brings the mesh up to date, then
 * places agents without a crowd slot or moved by hand, sends changed destinations, steps the crowd
 * and lets AfterCrowd walk the last stretch. An agent's crowdIndex_ is valid only for the present
 * crowd, so a rebuild takes the agents out first and places them again afterwards. Destination and
 * stop changes reach the crowd at once for an agent with a slot, and otherwise wait in its fields.
 */
#include "engine/nav/navigation.h"

#include "engine/nav/nav_detail.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/log.h"
#include "engine/runtime/transform.h"

#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>

namespace engine {

using namespace nav_detail;

namespace nav_detail {
// The crowd comes from dtAllocCrowd, which uses Detour's own allocator, so it must go back through
// dtFreeCrowd rather than plain delete.
struct CrowdDeleter {
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};
struct CrowdData {
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
};
}  // namespace nav_detail

namespace {

constexpr int kMaxAgents = 256;
constexpr float kMaxAgentRadius = 2;
// How far from the mesh an agent may stand and still be put on it.
constexpr float kPlacementReach = 10;
// How far a destination may lie off the mesh and still be walked to (its nearest point).
constexpr float kDestinationReach = 1e4f;

dtCrowdAgentParams ParamsOf(const NavMeshAgent& a) {
    dtCrowdAgentParams p{};
    p.radius = std::clamp(a.radius, 0.05f, kMaxAgentRadius);
    p.height = std::max(a.height, 0.1f);
    p.maxAcceleration = std::max(a.acceleration, 0.0f);
    p.maxSpeed = std::max(a.speed, 0.0f);
    // Both ranges grow with the clamped radius: a radius of 0.5 looks for neighbours within 6 m
    // and shortcuts its path within 15 m.
    p.collisionQueryRange = p.radius * 12;
    p.pathOptimizationRange = p.radius * 30;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 0;
    p.separationWeight = 2;
    p.queryFilterType = 0;
    return p;
}

Vector3 V(const float* f) {
    return {f[0], f[1], f[2]};
}

// Clears the actual, desired and adjusted velocities together; one left over would carry the agent
// on in the next crowd step.
void Halt(dtCrowdAgent* ag) {
    std::fill_n(ag->vel, 3, 0.0f);
    std::fill_n(ag->dvel, 3, 0.0f);
    std::fill_n(ag->nvel, 3, 0.0f);
}

}  // namespace

Navigation::Navigation(NavMeshSettings settings)
    : settings_(settings), crowd_(std::make_unique<CrowdData>()) {}

// Agents can outlive the module, so their registration and slot are cleared here and their later
// calls do not reach for a crowd that is gone.
Navigation::~Navigation() {
    for (NavMeshAgent* a : agents_) {
        a->registered_ = false;
        a->crowdIndex_ = -1;
    }
}

Navigation* Navigation::Current() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->FindModule<Navigation>() : nullptr;
}

void Navigation::SceneLoaded(Scene&) {
    dirty_ = true;
}
void Navigation::SceneUnloading(Scene&) {
    dirty_ = true;
}

bool Navigation::EnsureBuilt() {
    PhysicsWorld* physics = PhysicsWorld::Current();
    const uint64_t version = physics ? physics->staticVersion() : 0;
    // The cheap test comes first: without a mark or a new static version, the fingerprint is not
    // computed. A build that failed is not tried again either, until one of the two changes.
    if (!dirty_ && version == seenStaticVersion_) return mesh_.built();
    const bool forced = dirty_;
    dirty_ = false;
    seenStaticVersion_ = version;
    // Colliders joining or leaving (a person's capsule, say) need no rebuild unless they walk.
    const uint64_t fingerprint = Fingerprint(WalkableColliders());
    if (forced || fingerprint != fingerprint_ || builds_ == 0) {
        fingerprint_ = fingerprint;
        Rebuild();
    }
    return mesh_.built();
}

void Navigation::Rebuild() {
    // Agents leave while the old crowd still exists, because their indices mean nothing in the
    // next one. The crowd goes before the mesh is built again, since it refers to the old Detour
    // mesh.
    for (NavMeshAgent* a : agents_) Unplace(a);
    crowd_->crowd.reset();
    const auto colliders = WalkableColliders();
    std::string error;
    ++builds_;
    if (!mesh_.Build(CollectGeometry(colliders), settings_, &error)) {
        if (!colliders.empty())
            LogWarn("navmesh: {} ({} walkable colliders)", error, colliders.size());
        return;
    }
    crowd_->crowd.reset(dtAllocCrowd());
    dtCrowd& crowd = *crowd_->crowd;
    if (!crowd.init(kMaxAgents, kMaxAgentRadius, mesh_.data().mesh.get())) {
        LogError("navmesh: the crowd could not be set up");
        crowd_->crowd.reset();
        return;
    }
    // Slot 0 is the filter that ParamsOf selects through queryFilterType, and the avoidance
    // settings below likewise go into the slot named by obstacleAvoidanceType.
    crowd.getEditableFilter(0)->setIncludeFlags(kWalkFlag);
    dtObstacleAvoidanceParams avoid = *crowd.getObstacleAvoidanceParams(0);
    avoid.velBias = 0.5f;
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 2;
    crowd.setObstacleAvoidanceParams(0, &avoid);
    for (NavMeshAgent* a : agents_) Place(a, a->transform()->position());
}

bool Navigation::SamplePosition(Vector3 point, Vector3& onMesh, float maxDistance) {
    EnsureBuilt();
    // The distance is checked again because the search alone is not relied on to keep within a
    // sphere of maxDistance.
    return mesh_.FindNearestWide(point, maxDistance, onMesh) &&
           glm::distance(point, onMesh) <= maxDistance;
}

void Navigation::Add(NavMeshAgent* a) {
    if (a->registered_) return;
    a->registered_ = true;
    a->hasWrittenPosition_ = false;
    agents_.push_back(a);
    // With a rebuild pending the agent is only listed; the rebuild or the next Update places it.
    if (crowd_->crowd && !dirty_) Place(a, a->transform()->position());
}

void Navigation::Remove(NavMeshAgent* a) {
    if (!a->registered_) return;
    Unplace(a);
    a->registered_ = false;
    a->velocity_ = Vector3(0, 0, 0);
    std::erase(agents_, a);
}

// Gives the agent a fresh crowd slot at the nearest mesh point and moves its transform there. On
// any failure it is left without a slot and its transform untouched, and Update tries again each
// frame.
void Navigation::Place(NavMeshAgent* a, Vector3 position) {
    Unplace(a);
    if (!crowd_->crowd) return;
    Vector3 p;
    // The mesh is searched at the feet, baseOffset below the transform, and the offset is added
    // back when the transform is written.
    const Vector3 feet = position - Vector3(0, a->baseOffset, 0);
    if (!mesh_.FindNearestWide(feet, kPlacementReach, p) ||
        glm::distance(p, feet) > kPlacementReach)
        return;
    dtCrowdAgentParams params = ParamsOf(*a);
    params.userData = a;
    const int index = crowd_->crowd->addAgent(Ptr(p), &params);
    if (index < 0) {
        LogError("navmesh: more than {} agents; '{}' stands still", kMaxAgents, a->name());
        return;
    }
    a->crowdIndex_ = index;
    a->finalApproach_ = false;
    a->velocity_ = Vector3(0, 0, 0);
    const Vector3 placed = p + Vector3(0, a->baseOffset, 0);
    a->transform()->SetPosition(placed);
    a->writtenPosition_ = placed;
    a->hasWrittenPosition_ = true;
    // A new slot knows no target, so the kept destination has to be sent again.
    a->destinationDirty_ = true;
}

void Navigation::Unplace(NavMeshAgent* a) {
    if (a->crowdIndex_ >= 0 && crowd_->crowd) crowd_->crowd->removeAgent(a->crowdIndex_);
    a->crowdIndex_ = -1;
    a->finalApproach_ = false;
}

bool Navigation::Warp(NavMeshAgent* a, Vector3 position) {
    // A rebuild here may place the agent at its old position first; the Place that follows
    // overrides that.
    EnsureBuilt();
    Place(a, position);
    if (a->crowdIndex_ < 0) a->transform()->SetPosition(position);
    return a->crowdIndex_ >= 0;
}

void Navigation::DestinationChanged(NavMeshAgent* a) {
    if (a->crowdIndex_ >= 0) SendTarget(a);
}

void Navigation::StoppedChanged(NavMeshAgent* a) {
    if (a->crowdIndex_ < 0) return;
    // Only the crowd's target is dropped. destination_ stays, so clearing the stop can send it
    // again.
    if (a->isStopped_) {
        crowd_->crowd->resetMoveTarget(a->crowdIndex_);
        a->finalApproach_ = false;
    } else {
        a->destinationDirty_ = true;
        SendTarget(a);
    }
}

// Brings the crowd's target in line with the agent's fields. An agent that is stopped, has arrived
// or has no destination gets its target cleared, and so does one whose destination finds no mesh
// point or polygon.
void Navigation::SendTarget(NavMeshAgent* a) {
    a->destinationDirty_ = false;
    dtCrowd& crowd = *crowd_->crowd;
    a->finalApproach_ = false;
    if (!a->hasDestination_ || a->arrived_ || a->isStopped_) {
        crowd.resetMoveTarget(a->crowdIndex_);
        return;
    }
    Vector3 target;
    if (!mesh_.FindNearestWide(a->destination_, kDestinationReach, target)) {
        crowd.resetMoveTarget(a->crowdIndex_);
        return;
    }
    a->target_ = target;
    // The crowd wants a polygon as well as a point. The target already lies on the mesh, so a
    // small search box is enough to find the one under it.
    dtPolyRef ref = 0;
    const Vector3 ext(0.1f, 0.5f, 0.1f);
    Vector3 onPoly;
    mesh_.data().query->findNearestPoly(Ptr(target), Ptr(ext), crowd.getFilter(0), &ref, &onPoly.x);
    if (!ref || !crowd.requestMoveTarget(a->crowdIndex_, ref, Ptr(onPoly)))
        crowd.resetMoveTarget(a->crowdIndex_);
    // A straight-line first estimate, so that remainingDistance is not stale before AfterCrowd
    // measures along the path.
    a->remainingDistance_ = glm::distance(V(crowd.getAgent(a->crowdIndex_)->npos), target);
}

void Navigation::Arrive(NavMeshAgent* a) {
    dtCrowdAgent* ag = crowd_->crowd->getEditableAgent(a->crowdIndex_);
    crowd_->crowd->resetMoveTarget(a->crowdIndex_);
    Halt(ag);
    a->arrived_ = true;
    a->finalApproach_ = false;
    a->velocity_ = Vector3(0, 0, 0);
    a->remainingDistance_ = 0;
}

void Navigation::Update(float dt) {
    if (dt <= 0 || agents_.empty()) return;
    EnsureBuilt();
    if (!crowd_->crowd) return;
    dtCrowd& crowd = *crowd_->crowd;
    for (NavMeshAgent* a : agents_) {
        const Vector3 at = a->transform()->position();
        // An agent that found no floor, or no free slot, gets another try here on each update.
        if (a->crowdIndex_ < 0)
            Place(a, at);
        else if (a->hasWrittenPosition_ && glm::distance(at, a->writtenPosition_) > 1e-3f)
            Place(a, at);  // moved by hand
        if (a->crowdIndex_ < 0) continue;
        // The parameters are sent anew each frame, so edits to speed, radius or acceleration take
        // effect without a setter. They replace the whole set, hence userData again.
        dtCrowdAgentParams params = ParamsOf(*a);
        params.userData = a;
        crowd.updateAgentParameters(a->crowdIndex_, &params);
        if (a->destinationDirty_) SendTarget(a);
    }
    crowd.update(dt, nullptr);
    for (NavMeshAgent* a : agents_)
        if (a->crowdIndex_ >= 0) AfterCrowd(a, dt);
}

// Takes the crowd's result for one agent, decides whether it has arrived or should begin the final
// approach, walks that approach itself, and then writes the transform.
void Navigation::AfterCrowd(NavMeshAgent* a, float dt) {
    dtCrowd& crowd = *crowd_->crowd;
    dtCrowdAgent* ag = crowd.getEditableAgent(a->crowdIndex_);
    Vector3 pos = V(ag->npos);
    const bool moving = a->hasDestination_ && !a->arrived_ && !a->isStopped_;
    a->velocity_ = V(ag->vel);
    if (moving) {
        const bool endInSight =
            ag->ncorners > 0 && (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END);
        float remaining = 0;
        // On the final approach the crowd has no target any more, so its corners no longer
        // describe the way; the straight line to target_ does.
        if (a->finalApproach_ || ag->ncorners == 0) {
            remaining = glm::distance(pos, a->target_);
        } else {
            Vector3 from = pos;
            for (int i = 0; i < ag->ncorners; ++i) {
                const Vector3 corner = V(&ag->cornerVerts[3 * i]);
                remaining += glm::distance(from, corner);
                from = corner;
            }
            // The crowd knows just the next few corners. When the end is not among them, the
            // stretch beyond the last corner is counted as a straight line, which may be too
            // short.
            if (!endInSight) remaining += glm::distance(from, a->target_);
        }
        const float stop = std::max(a->stoppingDistance, 0.0f);
        // The crowd slows to a crawl within two radii of the end; the engine walks that stretch.
        const float approachFrom = std::max(a->radius * 2, 0.2f) + a->speed * dt;
        if (remaining <= stop + 1e-3f) {
            Arrive(a);
        } else if (!a->finalApproach_ && endInSight && remaining <= approachFrom) {
            crowd.resetMoveTarget(a->crowdIndex_);
            a->finalApproach_ = true;
            // Taken before Halt clears it, so the approach starts at the speed the crowd had
            // reached.
            a->approachSpeed_ = glm::length(Vector3(ag->vel[0], 0, ag->vel[2]));
        }
        if (a->finalApproach_) {
            Halt(ag);
            const float toGo = glm::distance(pos, a->target_) - stop;
            const float accel = std::max(a->acceleration, 0.01f);
            float v = std::min(a->speed, a->approachSpeed_ + accel * dt);
            // From v² = 2·a·d: with an acceleration of 8, 1 m to go allows 4 m/s and 0.25 m allows
            // 2 m/s.
            v = std::min(v,
                         std::sqrt(2 * accel * std::max(toGo, 0.0f)));  // brake to rest at the end
            v = std::max(v, std::min(a->speed, 0.5f));                  // but never crawl
            const float step = std::min(v * dt, std::max(toGo, 0.0f));
            const Vector3 dir = Vec3::Normalized(a->target_ - pos);
            const Vector3 before = pos;
            Vector3 wanted = pos + dir * step;
            // Without a stopping distance the last step aims at target_ itself, so rounding in dir
            // * step leaves no gap.
            if (toGo - step <= 1e-3f && stop == 0) wanted = a->target_;
            // The corridor keeps the step on the mesh, so the position reached may differ from the
            // one wanted. It is copied to npos because the next crowd step starts from there.
            ag->corridor.movePosition(Ptr(wanted), mesh_.data().query.get(), crowd.getFilter(0));
            pos = V(ag->corridor.getPos());
            std::copy_n(Ptr(pos), 3, ag->npos);
            a->approachSpeed_ = v;
            a->velocity_ = (pos - before) / dt;
            a->remainingDistance_ = glm::distance(pos, a->target_);
            // An agent that no longer gets forward, at a mesh edge for instance, counts as arrived
            // instead of pushing on forever.
            if (a->remainingDistance_ <= stop + 1e-3f || glm::distance(pos, before) < 1e-5f)
                Arrive(a);
        } else if (!a->arrived_) {
            a->remainingDistance_ = remaining;
        }
    }
    const Vector3 placed = pos + Vector3(0, a->baseOffset, 0);
    Transform* t = a->transform();
    t->SetPosition(placed);
    // Update compares the transform with this value to notice a move by hand, so it must be
    // exactly what was written.
    a->writtenPosition_ = placed;
    a->hasWrittenPosition_ = true;
    // Turning uses the horizontal velocity only, and slow drift is ignored so that an agent nearly
    // at rest does not twitch.
    const Vector3 flat(a->velocity_.x, 0, a->velocity_.z);
    if (a->updateRotation && glm::length(flat) > 0.1f)
        t->SetRotation(
            Quat::RotateTowards(t->rotation(), Quat::LookRotation(flat), a->angularSpeed * dt));
}

}  // namespace engine
