// Ray and overlap queries of the physics world, and the static Physics front.
#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/world_impl.h"

#include "engine/runtime/time.h"

#include <algorithm>
#include <cmath>

namespace engine {

using namespace physics_detail;

namespace {

// Longer rays lose precision in the solver's single floats; nothing in a level is this far.
constexpr float kMaxRayLength = 1e5f;
constexpr float kFirstRayPiece = 8;
constexpr float kRayPieceOverlap = 0.05f;

bool LayerPasses(const Collider* c, int layerMask) {
    const int layer = c->gameObject()->layer();
    return layer >= 0 && layer < 32 && (layerMask & (1 << layer)) != 0;
}

// Keeps the accepted hits along a ray: the closest only, or all of them.
struct RayCollector : btCollisionWorld::RayResultCallback {
    // `from`..`to` is the part of the ray being tested, starting `startDistance` along it;
    // `origin` is where the whole ray starts.
    RayCollector(const WorldImpl& w, Vector3 origin, Vector3 from, Vector3 to, float startDistance,
                 int layerMask, bool all)
        : world(w),
          origin(origin),
          from(from),
          to(to),
          startDistance(startDistance),
          layerMask(layerMask),
          all(all) {
        m_collisionFilterGroup = ~0;
        m_collisionFilterMask = kSolidMask;  // triggers never stop a ray
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r,
                             bool normalInWorldSpace) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
        Collider* c = world.ColliderOf(r.m_collisionObject, child);
        if (!c || c->isTrigger || !LayerPasses(c, layerMask) || c->ContainsPoint(origin))
            return m_closestHitFraction;
        const btVector3 n =
            normalInWorldSpace
                ? r.m_hitNormalLocal
                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        RaycastHit hit;
        hit.collider = c;
        hit.rigidbody = c->attachedRigidbody();
        hit.transform = c->transform();
        hit.point = glm::mix(from, to, static_cast<float>(r.m_hitFraction));
        hit.normal = glm::normalize(FromBt(n));
        hit.distance = startDistance + glm::length(to - from) * r.m_hitFraction;
        if (all) {
            hits.push_back(hit);
            return m_closestHitFraction;  // keep looking along the whole ray
        }
        if (hits.empty() || r.m_hitFraction < m_closestHitFraction) {
            hits.assign(1, hit);
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
        }
        return m_closestHitFraction;
    }
    const WorldImpl& world;
    Vector3 origin, from, to;
    float startDistance;
    int layerMask;
    bool all;
    std::vector<RaycastHit> hits;
};

bool RayEnds(Vector3 origin, Vector3 direction, float maxDistance, Vector3& to) {
    const float len = glm::length(direction);
    if (!(len > 1e-8f) || !(maxDistance > 0)) return false;
    to = origin + direction / len * std::min(maxDistance, kMaxRayLength);
    return true;
}

struct AabbCollector : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
    std::vector<const btCollisionObject*> objects;
};

}  // namespace

void WorldImpl::SyncForQuery() {
    const uint64_t frame = Time::frameCount();
    if (queryStale || frame != queriedFrame) {
        FlushDirty();
        for (ColliderProxy* p : colliders)
            if (p->object) SyncStandalone(p, false);
        // Kinematic bodies moved by their transforms are where the next step will put them.
        for (BodyProxy* b : bodies) {
            Transform* t = b->rigidbody->transform();
            if (!b->rigidbody->isKinematic || b->hasTargetPosition || b->hasTargetRotation ||
                t->version() == b->writtenVersion)
                continue;
            b->body->setWorldTransform(ToBt(t->position(), t->rotation()));
            world->updateSingleAabb(b->body.get());
        }
        queriedFrame = frame;
        queryStale = false;
    }
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit,
                           int layerMask) {
    Vector3 to;
    if (!RayEnds(origin, direction, maxDistance, to)) return false;
    impl_->SyncForQuery();
    // The broadphase visits every box along the whole ray, so a long ray is tested in pieces
    // of growing length and stops at the first piece with a hit: the cost follows the distance
    // to the nearest hit, not the length of the ray or the size of the level.
    const Vector3 dir = glm::normalize(direction);
    const float length = glm::distance(origin, to);
    float start = 0;
    for (float piece = kFirstRayPiece; start < length; piece *= 4) {
        const float end = std::min(start + piece, length);
        // Pieces overlap a little: a surface exactly at the end of one is not hit by it, nor by
        // a next piece that starts on it.
        const float from = std::max(start - kRayPieceOverlap, 0.0f);
        const Vector3 a = origin + dir * from, b = end >= length ? to : origin + dir * end;
        RayCollector cb(*impl_, origin, a, b, from, layerMask, false);
        impl_->world->rayTest(ToBt(a), ToBt(b), cb);
        if (!cb.hits.empty()) {
            hit = cb.hits.front();
            return true;
        }
        start = end;
    }
    return false;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction,
                                                 float maxDistance, int layerMask) {
    Vector3 to;
    if (!RayEnds(origin, direction, maxDistance, to)) return {};
    impl_->SyncForQuery();
    RayCollector cb(*impl_, origin, origin, to, 0, layerMask, true);
    impl_->world->rayTest(ToBt(origin), ToBt(to), cb);
    std::stable_sort(cb.hits.begin(), cb.hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance < b.distance;
    });
    return std::move(cb.hits);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, int layerMask) {
    impl_->SyncForQuery();
    AabbCollector cb;
    impl_->world->getBroadphase()->aabbTest(ToBt(center - Vector3(radius)),
                                            ToBt(center + Vector3(radius)), cb);
    std::vector<Collider*> out;
    auto consider = [&](Collider* c) {
        if (!c || !LayerPasses(c, layerMask)) return;
        if (glm::length(c->ClosestPoint(center) - center) <= radius &&
            std::find(out.begin(), out.end(), c) == out.end())
            out.push_back(c);
    };
    for (const btCollisionObject* o : cb.objects) {
        auto* owner = static_cast<const Owner*>(o->getUserPointer());
        if (!owner) continue;
        if (!owner->isBody)
            consider(static_cast<const ColliderProxy*>(owner)->collider);
        else
            for (ColliderProxy* c : static_cast<const BodyProxy*>(owner)->children)
                consider(c->collider);
    }
    return out;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit,
                      int layerMask) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w && w->Raycast(origin, direction, maxDistance, hit, layerMask);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask) {
    RaycastHit hit;
    return Raycast(origin, direction, maxDistance, hit, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            int layerMask) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->RaycastAll(origin, direction, maxDistance, layerMask) : std::vector<RaycastHit>{};
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->OverlapSphere(center, radius, layerMask) : std::vector<Collider*>{};
}

Vector3 Physics::gravity() {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->gravity() : Vector3(0, -9.81f, 0);
}

void Physics::SetGravity(Vector3 g) {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->SetGravity(g);
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->SyncTransforms();
}

}  // namespace engine
