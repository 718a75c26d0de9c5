// Wheels on Bullet's raycast vehicle: one vehicle per body that has wheels.
#include "engine/physics/wheel_collider.h"

#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/world_impl.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <cmath>
#include <numbers>

namespace engine {

ENGINE_REGISTER_COMPONENT(WheelCollider)

namespace physics_detail {

namespace {
// The default wheel ray takes a trigger for ground and never a static object without a body;
// this one stands on any solid collider except the car itself.
struct SolidGroundRaycaster : btVehicleRaycaster {
    SolidGroundRaycaster(btDynamicsWorld* world, const btCollisionObject* chassis)
        : world(world), chassis(chassis) {}
    struct Callback : btCollisionWorld::ClosestRayResultCallback {
        Callback(const btVector3& from, const btVector3& to, const btCollisionObject* chassis)
            : ClosestRayResultCallback(from, to), chassis(chassis) {
            // All group bits are set so that an object's own collision mask does not filter out
            // the ray; the mask below alone picks the kinds of object to hit.
            m_collisionFilterGroup = ~0;
            m_collisionFilterMask = kStatic | kDynamic | kKinematic;
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r,
                                 bool normalInWorldSpace) override {
            // Returning the current closest fraction leaves the ray's length unchanged, so a hit
            // on the car is ignored and the ground beneath it can still be found.
            if (r.m_collisionObject == chassis) return m_closestHitFraction;
            return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
        }
        const btCollisionObject* chassis;
    };
    // A non-null result is how the vehicle learns that the wheel touches something. The fraction
    // runs from 0 at the start of the ray to 1 at its end.
    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override {
        Callback cb(from, to, chassis);
        world->rayTest(from, to, cb);
        if (!cb.hasHit()) return nullptr;
        result.m_hitPointInWorld = cb.m_hitPointWorld;
        result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
        result.m_distFraction = cb.m_closestHitFraction;
        return const_cast<btCollisionObject*>(cb.m_collisionObject);
    }
    btDynamicsWorld* world;
    const btCollisionObject* chassis;
};
}  // namespace

// The vehicle keeps a raw pointer to the raycaster. Members are destroyed in reverse order, so the
// raycaster must stay declared before the vehicle to outlive it.
struct VehicleState {
    btRaycastVehicle::btVehicleTuning tuning;
    std::unique_ptr<SolidGroundRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    std::vector<WheelCollider*> wheels;  // in Bullet's wheel order
};

BodyProxy::BodyProxy() {
    isBody = true;
}
BodyProxy::~BodyProxy() = default;

// The world holds only a raw pointer to the action, so it must be taken out before the vehicle is
// freed, or the next step would call into freed memory.
void WorldImpl::DropVehicle(BodyProxy* b) {
    if (!b->vehicle) return;
    if (world) world->removeAction(b->vehicle->vehicle.get());
    b->vehicle.reset();
}

// Builds the vehicle from scratch, since wheel positions and suspension values are copied into it
// here. The dirty flag is cleared before the early return, so a body left without wheels is not
// marked for another rebuild.
void WorldImpl::RebuildVehicle(BodyProxy* b) {
    DropVehicle(b);
    b->wheelsDirty = false;
    if (b->wheels.empty() || !b->body) return;
    auto v = std::make_unique<VehicleState>();
    btRigidBody* chassis = b->body.get();
    v->raycaster = std::make_unique<SolidGroundRaycaster>(world, chassis);
    v->vehicle = std::make_unique<btRaycastVehicle>(v->tuning, chassis, v->raycaster.get());
    v->vehicle->setCoordinateSystem(0, 1, 2);  // right X, up Y, forward Z
    // A sleeping chassis would not respond to its wheels' engine force, so a body with a vehicle
    // is kept from falling asleep.
    chassis->setActivationState(DISABLE_DEACTIVATION);
    Transform* bt = b->rigidbody->transform();
    const Quaternion inv = Quat::Inverse(bt->rotation());
    const float chassisMass = std::max(b->rigidbody->mass, 1.0f);
    for (WheelCollider* w : b->wheels) {
        // The wheel centre in the body's axes, with position and rotation removed but scale kept,
        // as Bullet bodies have none. For an unrotated body at (10, 0, 0), a centre at (11, 0.5,
        // 2) becomes (1, 0.5, 2).
        const Vector3 local = inv * (w->transform()->TransformPoint(w->center) - bt->position());
        // Forward is up × axle, so the axle points left for forward to be +Z.
        btWheelInfo& info = v->vehicle->addWheel(
            ToBt(local), btVector3(0, -1, 0), btVector3(-1, 0, 0),
            std::max(w->suspensionDistance, 0.01f), std::max(w->radius, 0.01f), v->tuning, false);
        // Bullet's suspension constants are per unit of chassis mass.
        info.m_suspensionStiffness = w->suspensionSpring / chassisMass;
        // Bullet multiplies the suspension force by the chassis mass again: a damper of 4500 on
        // mass 1500 is stored as 3 and acts as 4500.
        info.m_wheelsDampingCompression = w->suspensionDamper / chassisMass;
        info.m_wheelsDampingRelaxation = w->suspensionDamper / chassisMass;
        info.m_frictionSlip = w->frictionSlip;
        // Bullet takes this travel in centimetres, so a distance of 0.3 becomes 30.
        info.m_maxSuspensionTravelCm = std::max(w->suspensionDistance, 0.01f) * 100;
        // The cap is ten times the spring's force at full travel, but at least 10000: spring 35000
        // over 0.3 gives 105000, while 1000 over 0.2 gives 2000 and is raised.
        info.m_maxSuspensionForce =
            std::max(w->suspensionSpring * w->suspensionDistance * 10, 1e4f);
        v->wheels.push_back(w);
    }
    world->addAction(v->vehicle.get());
    b->vehicle = std::move(v);
}

// Must run before the step that is to use the inputs. Torque over radius is the force at the
// tread: 300 on a radius of 0.3 drives with 1000. Bullet scales engine force by the time step
// itself but takes the brake as an impulse, hence the extra dt: 600 / 0.3 * 0.02 = 40.
void WorldImpl::ApplyWheelInputs(float dt) {
    for (BodyProxy* b : bodies) {
        if (!b->vehicle) continue;
        btRaycastVehicle& v = *b->vehicle->vehicle;
        for (int i = 0; i < static_cast<int>(b->vehicle->wheels.size()); ++i) {
            const WheelCollider* w = b->vehicle->wheels[static_cast<size_t>(i)];
            const float radius = std::max(w->radius, 0.01f);
            v.setSteeringValue(glm::radians(w->steerAngle), i);
            // The vehicle brakes a wheel only while its engine force is zero, so a brake wins.
            if (w->brakeTorque > 0) {
                v.applyEngineForce(0, i);
                v.setBrake(w->brakeTorque / radius * dt, i);
            } else {
                v.applyEngineForce(w->motorTorque / radius, i);
                v.setBrake(0, i);
            }
        }
    }
}

// Must run after the step, with the same dt. A turn of 0.2 radians in 0.02 seconds is 10 radians
// per second, about 95.5 rpm; a zero dt gives 0 instead of dividing by it.
void WorldImpl::ReadWheelResults(float dt) {
    for (BodyProxy* b : bodies) {
        if (!b->vehicle) continue;
        btRaycastVehicle& v = *b->vehicle->vehicle;
        for (int i = 0; i < static_cast<int>(b->vehicle->wheels.size()); ++i) {
            WheelCollider* w = b->vehicle->wheels[static_cast<size_t>(i)];
            const btWheelInfo& info = v.getWheelInfo(i);
            // The vehicle keeps no wheel speed: take it from this step's turn.
            w->rpm_ =
                dt > 0 ? info.m_deltaRotation / dt * 60.0f / (2 * std::numbers::pi_v<float>) : 0;
            w->grounded_ = info.m_raycastInfo.m_isInContact;
        }
    }
}

}  // namespace physics_detail

using namespace physics_detail;

// Remove clears registered_, so a wheel that was disabled first is not removed twice.
WheelCollider::~WheelCollider() {
    if (registered_)
        if (PhysicsWorld* world = PhysicsWorld::Current()) world->Remove(this);
}

// Looked up on every call rather than cached, so it follows changes in the hierarchy.
Rigidbody* WheelCollider::attachedRigidbody() const {
    return NearestRigidbody(gameObject());
}

void WheelCollider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Add(this);
}

void WheelCollider::OnDisable() {
    if (registered_)
        if (PhysicsWorld* world = PhysicsWorld::Current()) world->Remove(this);
}

// Adding twice is harmless to the lists. The wheel joins a body only if that body already has a
// proxy, and the vehicle is just marked dirty; RebuildVehicle does the building.
void PhysicsWorld::Add(WheelCollider* w) {
    impl_->used = true;
    if (w->registered_) return;
    w->registered_ = true;
    impl_->wheels.push_back(w);
    if (Rigidbody* rb = w->attachedRigidbody(); rb && rb->proxy_) {
        rb->proxy_->wheels.push_back(w);
        rb->proxy_->wheelsDirty = true;
    }
}

void PhysicsWorld::Remove(WheelCollider* w) {
    if (!w->registered_) return;
    w->registered_ = false;
    w->rpm_ = 0;
    std::erase(impl_->wheels, w);
    // Searches every body instead of asking attachedRigidbody(), which may by now name another
    // body or none.
    for (BodyProxy* b : impl_->bodies)
        if (std::erase(b->wheels, w)) {
            // Dropped at once because the vehicle's wheel list still points to this wheel, and
            // ApplyWheelInputs would read it. The remaining wheels have no vehicle until the
            // rebuild.
            impl_->DropVehicle(b);
            b->wheelsDirty = true;
        }
}

}  // namespace engine
