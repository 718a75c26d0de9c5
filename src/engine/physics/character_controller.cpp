/*
 * Moves a capsule by sweeping it through Bullet's world in passes: up by the step height, up by
 * any rise, sideways with sliding, and down again, with a ray below the centre as the last word on
 * the floor. The passes share one position and one set of flags, and the transform is written
 * after the last of them. isGrounded reads the flags of the previous Move, which decides whether
 * the next one may step up and whether SimpleMove starts its fall afresh.
 */
#include "engine/physics/character_controller.h"

#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/world_impl.h"
#include "engine/runtime/time.h"

#include <cmath>

namespace engine {

ENGINE_REGISTER_COMPONENT(CharacterController)

using namespace physics_detail;

namespace {

struct SweepHit {
    bool hit = false;
    float fraction = 1;
    Vector3 normal{0, 0, 0};
};

// The closest solid surface the capsule meets along a motion, skipping itself and surfaces it is
// already moving away from (so it never sticks to the wall it slides along).
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btCollisionObject* self, Vector3 from, Vector3 to)
        : ClosestConvexResultCallback(ToBt(from), ToBt(to)),
          self(self),
          direction(glm::normalize(to - from)) {
        m_collisionFilterGroup = kCharacter;
        m_collisionFilterMask = kSolidMask;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (proxy->m_clientObject == self) return false;
        // Only the other object's group is tested; its own mask has no say in whether it blocks
        // the mover.
        return (proxy->m_collisionFilterGroup & m_collisionFilterMask) != 0;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r,
                             bool normalInWorldSpace) override {
        const btVector3 n =
            normalInWorldSpace
                ? r.m_hitNormalLocal
                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Returning 1 leaves the closest hit as it was, so the sweep goes on to surfaces that do
        // face the motion.
        if (glm::dot(FromBt(n), direction) > -1e-4f) return 1;
        if (r.m_hitCollisionObject->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)
            return 1;
        return ClosestConvexResultCallback::addSingleResult(r, true);
    }
    const btCollisionObject* self;
    Vector3 direction;
};

// The first solid surface straight below a point, skipping the mover itself.
struct GroundRay : btCollisionWorld::ClosestRayResultCallback {
    GroundRay(const btCollisionObject* self, Vector3 from, Vector3 to)
        : ClosestRayResultCallback(ToBt(from), ToBt(to)), self(self) {
        m_collisionFilterGroup = kCharacter;
        m_collisionFilterMask = kSolidMask;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_clientObject != self &&
               (proxy->m_collisionFilterGroup & m_collisionFilterMask) != 0;
    }
    const btCollisionObject* self;
};

}  // namespace

int CharacterController::Move(Vector3 motion) {
    PhysicsWorld* physics = PhysicsWorld::Current();
    Transform* t = transform();
    const float dt = Time::deltaTime();
    // Without a physics object there is nothing to sweep, so the motion is applied in full and no
    // contact is reported, which also makes isGrounded false.
    if (!physics || !inWorld() || !proxy_->object) {
        t->SetPosition(t->position() + motion);
        velocity_ = dt > 0 ? motion / dt : Vector3(0, 0, 0);
        collisionFlags_ = CollisionNone;
        return collisionFlags_;
    }
    WorldImpl& w = physics->impl();
    w.SyncForQuery();  // the sweeps must see colliders moved or resized this frame
    physics->SyncCollider(this);
    const WorldShape ws = ComputeWorldShape(shape(), *t);
    // The swept capsule is thinner than the collider by the skin, 0.48 for a radius of 0.5 and a
    // skin of 0.02, so that resting contact does not begin as an overlap. Bullet's capsule height
    // is the length between the sphere centres, hence twice halfSegment.
    const float r = std::max(ws.radius - skinWidth, 0.01f);
    btCapsuleShape capsule(r, ws.halfSegment * 2);
    const btQuaternion upright(0, 0, 0, 1);
    const btCollisionObject* self = proxy_->object.get();
    // The lowest normal.y that counts as floor: about 0.707 for 45 degrees, less a little so that
    // a slope right at the limit still passes.
    const float minWalkableY = std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 90.0f))) - 1e-4f;
    int flags = CollisionNone;

    // Moves the centre toward `target`, stopping a skin short of the first surface met.
    auto sweep = [&](Vector3& pos, Vector3 target) {
        SweepHit out;
        const Vector3 delta = target - pos;
        const float len = glm::length(delta);
        // Too short to have a direction; normalizing it in SweepCallback would divide by almost
        // zero.
        if (len < 1e-6f) return out;
        SweepCallback cb(self, pos, target);
        w.world->convexSweepTest(&capsule, btTransform(upright, ToBt(pos)),
                                 btTransform(upright, ToBt(target)), cb);
        if (!cb.hasHit()) {
            pos = target;
            return out;
        }
        out.hit = true;
        out.fraction = cb.m_closestHitFraction;
        out.normal = glm::normalize(FromBt(cb.m_hitNormalWorld));
        // Keeps half a skin of clearance and never moves backwards: a hit halfway along 1 m with a
        // skin of 0.02 advances 0.49 m.
        pos += delta / len * std::max(0.0f, len * out.fraction - skinWidth * 0.5f);
        return out;
    };
    auto classify = [&](Vector3 n) {
        if (n.y >= minWalkableY)
            flags |= CollidedBelow;
        else if (n.y < -0.7f)
            flags |= CollidedAbove;
        else
            flags |= CollidedSides;
    };

    const Vector3 start = ws.position;
    Vector3 pos = start;
    const Vector3 horizontal{motion.x, 0, motion.z};
    const bool walking = glm::length(horizontal) > 1e-6f;
    // Step up first so that a low step is walked over rather than hit.
    float raised = 0;
    if (walking && stepOffset > 0 && isGrounded()) {
        const float before = pos.y;
        const SweepHit up = sweep(pos, pos + Vector3(0, stepOffset, 0));
        if (up.hit) classify(up.normal);
        // The height actually gained, which a low ceiling can make less than stepOffset; the
        // downward pass takes back this much.
        raised = pos.y - before;
    }
    if (motion.y > 0) {
        const SweepHit up = sweep(pos, pos + Vector3(0, motion.y, 0));
        if (up.hit) classify(up.normal);
    }
    Vector3 remaining = horizontal;
    // Each pass goes up to a surface and takes the part that runs into it out of the rest: (1, 0,
    // 1) against a wall with normal (-1, 0, 0) leaves (0, 0, 1). Four passes are enough for
    // corners and bound the work. Steep surfaces are flattened to walls so that sliding cannot
    // climb them.
    for (int i = 0; i < 4 && glm::length(remaining) > 1e-6f; ++i) {
        const Vector3 before = pos;
        const SweepHit h = sweep(pos, pos + remaining);
        if (!h.hit) break;
        classify(h.normal);
        Vector3 n = h.normal;
        if (n.y < minWalkableY) n = Vec3::Normalized(Vector3(n.x, 0, n.z));  // a wall, not a ramp
        remaining -= pos - before;
        remaining -= n * glm::dot(remaining, n);
        if (n == Vector3(0, 0, 0)) break;
    }
    // A step up of 0.3 with a fall of 0.1 goes down by up to 0.4, so a walker that met no step is
    // not left in the air.
    const float down = raised + std::max(0.0f, -motion.y);
    const Vector3 beforeDown = pos;
    if (down > 0) {
        const SweepHit d = sweep(pos, pos - Vector3(0, down, 0));
        if (d.hit) classify(d.normal);
    }
    if (!walking && motion.y == 0 && down == 0) {
        // Standing still: probe a skin below so that grounded stays true while at rest.
        Vector3 probe = pos;
        const SweepHit d = sweep(probe, probe - Vector3(0, skinWidth * 2, 0));
        if (d.hit && d.normal.y >= minWalkableY) flags |= CollidedBelow;
    }
    // Sweeps against large boxes can miss a floor the capsule starts close to; a ray from the
    // lower sphere's centre cannot, so the floor under the centre also holds the capsule up.
    {
        // Starts from the height before the downward sweep, so a floor that the sweep missed still
        // lies below the ray's origin.
        const Vector3 from = beforeDown - Vector3(0, ws.halfSegment, 0);
        const float reach = down + ws.radius * 2 + skinWidth * 2;
        GroundRay ray(self, from, from - Vector3(0, reach, 0));
        w.world->rayTest(ToBt(from), ToBt(from - Vector3(0, reach, 0)), ray);
        if (ray.hasHit()) {
            const Vector3 n = glm::normalize(FromBt(ray.m_hitNormalWorld));
            if (n.y >= minWalkableY && n.y > 1e-3f) {
                // The centre height at which the lower sphere just touches the plane. On flat
                // ground at 0, with radius and halfSegment both 0.5, it is 1; at 45 degrees the
                // radius term grows to about 0.71.
                const float lowest =
                    FromBt(ray.m_hitPointWorld).y + ws.radius / n.y + ws.halfSegment;
                // Only ever lifts the capsule. Being within two skins above that height also
                // counts as grounded.
                if (pos.y < lowest) pos.y = lowest;
                if (pos.y <= lowest + skinWidth * 2) flags |= CollidedBelow;
            }
        }
    }

    const Vector3 moved = pos - start;
    // A shorter move is dropped, not saved up for later frames.
    if (glm::length(moved) >= minMoveDistance) t->SetPosition(t->position() + moved);
    physics->SyncCollider(this);
    velocity_ = dt > 0 ? moved / dt : Vector3(0, 0, 0);
    collisionFlags_ = flags;
    return flags;
}

// Ignores speed.y and keeps a fall speed of its own. Gravity is added even on the ground, so each
// Move presses down and finds the floor again: at -10 and a dt of 0.02 that is 0.004 m.
bool CharacterController::SimpleMove(Vector3 speed) {
    const float dt = Time::deltaTime();
    if (isGrounded()) fallSpeed_ = 0;
    fallSpeed_ += Physics::gravity().y * dt;
    Move(Vector3(speed.x * dt, fallSpeed_ * dt, speed.z * dt));
    return isGrounded();
}

}  // namespace engine
