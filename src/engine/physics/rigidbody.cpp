/*
 * Drives one Bullet body on behalf of a component, reached through the proxy_ pointer. Enabling
 * and disabling hand the component to the current PhysicsWorld, and the setters store their value
 * before notifying it. While proxy_ is null, reads fall back to the transform or a stored value,
 * moves go straight to the transform, and forces and torques are dropped. Calls that push a live
 * body also activate it, because Bullet does not move a sleeping one.
 */
#include "engine/physics/rigidbody.h"

#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/world_impl.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Rigidbody)

using physics_detail::FromBt;
using physics_detail::ToBt;

// The proxy_ test keeps a body that holds no proxy from asking the world to remove it.
Rigidbody::~Rigidbody() {
    if (proxy_)
        if (PhysicsWorld* world = PhysicsWorld::Current()) world->Remove(this);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Add(this);
}

void Rigidbody::OnDisable() {
    if (proxy_)
        if (PhysicsWorld* world = PhysicsWorld::Current()) world->Remove(this);
}

namespace {
// Without a physics module this does nothing, but the caller has already stored the new value in
// its field.
void Changed(Rigidbody* rb) {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->BodySettingsChanged(rb);
}
}  // namespace

// Compares against the public field, so after a direct write of the same value this returns
// without notifying the world.
void Rigidbody::SetIsKinematic(bool kinematic) {
    if (isKinematic == kinematic) return;
    isKinematic = kinematic;
    Changed(this);
}
void Rigidbody::SetMass(float m) {
    mass = m;
    Changed(this);
}
void Rigidbody::SetUseGravity(bool on) {
    useGravity = on;
    Changed(this);
}
void Rigidbody::SetConstraints(int bits) {
    constraints = bits;
    Changed(this);
}
void Rigidbody::SetFreezeRotation(bool on) {
    freezeRotation = on;
    Changed(this);
}

Vector3 Rigidbody::velocity() const {
    return proxy_ ? FromBt(proxy_->body->getLinearVelocity()) : pendingVelocity_;
}

// The value is stored in every case, but a kinematic body's solver velocity is left alone, so
// velocity() need not return what was set here.
void Rigidbody::SetVelocity(Vector3 v) {
    pendingVelocity_ = v;
    if (proxy_ && !isKinematic) {
        proxy_->body->setLinearVelocity(ToBt(v));
        proxy_->body->activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    return proxy_ ? FromBt(proxy_->body->getAngularVelocity()) : Vector3(0, 0, 0);
}

// Unlike SetVelocity, nothing is stored: without a proxy the value is lost.
void Rigidbody::SetAngularVelocity(Vector3 w) {
    if (proxy_ && !isKinematic) {
        proxy_->body->setAngularVelocity(ToBt(w));
        proxy_->body->activate(true);
    }
}

Vector3 Rigidbody::position() const {
    return proxy_ ? FromBt(proxy_->body->getWorldTransform().getOrigin()) : transform()->position();
}
Quaternion Rigidbody::rotation() const {
    return proxy_ ? FromBt(proxy_->body->getWorldTransform().getRotation())
                  : transform()->rotation();
}

// A body that is merely a candidate for sleep still counts as active in Bullet, so this turns true
// only once it really sleeps.
bool Rigidbody::IsSleeping() const {
    return proxy_ && !isKinematic && !proxy_->body->isActive();
}
void Rigidbody::WakeUp() {
    if (proxy_) proxy_->body->activate(true);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (!proxy_ || isKinematic) return;
    btRigidBody* body = proxy_->body.get();
    // Bullet divides by mass, so multiplying first cancels it: an acceleration of 3 on mass 2 is
    // applied as force 6 and yields 3 again. The floor keeps a zero or negative mass from
    // cancelling or reversing the push.
    const float m = std::max(mass, 1e-4f);
    switch (mode) {
        case ForceMode::Force:
            body->applyCentralForce(ToBt(force));
            break;
        case ForceMode::Acceleration:
            body->applyCentralForce(ToBt(force * m));
            break;
        case ForceMode::Impulse:
            body->applyCentralImpulse(ToBt(force));
            break;
        case ForceMode::VelocityChange:
            body->applyCentralImpulse(ToBt(force * m));
            break;
    }
    body->activate(true);
}

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) {
    AddForce(rotation() * force, mode);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (!proxy_ || isKinematic) return;
    btRigidBody* body = proxy_->body.get();
    const btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
            body->applyTorque(t);
            break;
        case ForceMode::Impulse:
            body->applyTorqueImpulse(t);
            break;
        // Accelerations ignore the inertia: scale by it so that the body turns by exactly that.
        case ForceMode::Acceleration:
            body->applyTorque(body->getInvInertiaTensorWorld().inverse() * t);
            break;
        case ForceMode::VelocityChange:
            // Writing the velocity bypasses the angular factor that Bullet applies to torques, so
            // it is applied here: with factor (0, 1, 0), a change of (1, 2, 3) adds only (0, 2,
            // 0).
            body->setAngularVelocity(body->getAngularVelocity() + t * body->getAngularFactor());
            break;
    }
    body->activate(true);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode) {
    if (!proxy_ || isKinematic) return;
    btRigidBody* body = proxy_->body.get();
    // Offset from the body's origin in world axes. A force (0, 10, 0) at offset (1, 0, 0) also
    // gives a torque of (0, 0, 10).
    const btVector3 rel = ToBt(worldPoint - position());
    const float m = std::max(mass, 1e-4f);
    switch (mode) {
        case ForceMode::Force:
            body->applyForce(ToBt(force), rel);
            break;
        case ForceMode::Acceleration:
            body->applyForce(ToBt(force * m), rel);
            break;
        case ForceMode::Impulse:
            body->applyImpulse(ToBt(force), rel);
            break;
        case ForceMode::VelocityChange:
            body->applyImpulse(ToBt(force * m), rel);
            break;
    }
    body->activate(true);
}

// With a proxy this only records a target, so position() keeps its old value for now and a second
// call before the target is used replaces the first.
void Rigidbody::MovePosition(Vector3 p) {
    if (!proxy_) {
        transform()->SetPosition(p);
        return;
    }
    proxy_->hasTargetPosition = true;
    proxy_->targetPosition = p;
}

void Rigidbody::MoveRotation(Quaternion q) {
    if (!proxy_) {
        transform()->SetRotation(q);
        return;
    }
    proxy_->hasTargetRotation = true;
    proxy_->targetRotation = q;
}

// Starts at the object itself and climbs. A disabled body is passed over rather than ending the
// search, and a null object gives null.
Rigidbody* NearestRigidbody(const GameObject* go) {
    while (go) {
        if (Rigidbody* rb = go->GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled())
            return rb;
        Transform* parent = go->transform()->parent();
        go = parent ? parent->gameObject() : nullptr;
    }
    return nullptr;
}

}  // namespace engine
