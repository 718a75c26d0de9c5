#include "engine/physics/physics_world.h"

#include "engine/physics/bullet_convert.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/physics/world_impl.h"
#include "engine/platform/log.h"
#include "engine/runtime/scene.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <algorithm>

namespace engine {

namespace physics_detail {

int MaskFor(int group) {
    switch (group) {
        case kStatic:
            return kDynamic | kCharacter | kBodyTrigger;
        case kDynamic:
            return kStatic | kDynamic | kKinematic | kCharacter | kTrigger | kBodyTrigger;
        case kKinematic:
            return kDynamic | kTrigger | kBodyTrigger;
        case kCharacter:
            return kDynamic | kTrigger | kBodyTrigger;
        case kTrigger:
            return kDynamic | kKinematic | kCharacter | kBodyTrigger;
        case kBodyTrigger:
            return kStatic | kDynamic | kKinematic | kCharacter | kTrigger | kBodyTrigger;
    }
    return 0;
}

std::unique_ptr<btCollisionShape> MakeShape(const WorldShape& s) {
    switch (s.kind) {
        case ColliderKind::Box: {
            // Bullet keeps a margin inside the box; a tiny one keeps thin boxes exact.
            const btVector3 half = ToBt(glm::max(s.halfExtents, Vector3(1e-3f)));
            auto box = std::make_unique<btBoxShape>(half);
            box->setMargin(std::min(0.01f, half.minAxis() * 0.5f));
            return box;
        }
        case ColliderKind::Sphere:
            return std::make_unique<btSphereShape>(std::max(s.radius, 1e-3f));
        case ColliderKind::Capsule: {
            const float r = std::max(s.radius, 1e-3f), h = s.halfSegment * 2;
            if (s.direction == 0) return std::make_unique<btCapsuleShapeX>(r, h);
            if (s.direction == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
            return std::make_unique<btCapsuleShape>(r, h);
        }
    }
    return nullptr;
}

namespace {
// Bullet's default pools hold 4096 contact manifolds and as many pair algorithms, cleared when
// the world is made: megabytes for scenes that touch a few dozen pairs. Past a pool's end Bullet
// takes the heap, so a smaller pool changes where contacts live, never how they resolve.
btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 128;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 128;
    return info;
}
}  // namespace

struct WorldImpl::BulletParts {
    btDefaultCollisionConfiguration config{SmallPools()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
};

ColliderProxy::~ColliderProxy() = default;

WorldImpl::WorldImpl() {
    BuildWorld();
}

WorldImpl::~WorldImpl() {
    for (ColliderProxy* p : colliders) {
        p->collider->proxy_ = nullptr;
        if (p->object) world->removeCollisionObject(p->object.get());
    }
    for (BodyProxy* b : bodies) {
        DropVehicle(b);
        b->rigidbody->proxy_ = nullptr;
        RemoveBodyFromWorld(b);
    }
    for (WheelCollider* w : wheels) w->registered_ = false;
    for (ColliderProxy* p : colliders) delete p;
    for (BodyProxy* b : bodies) delete b;
    parts.reset();
}

void WorldImpl::BuildWorld() {
    parts = std::make_unique<BulletParts>();
    world = &parts->world;
    world->setGravity(ToBt(gravity));
    steps = 0;
}

Collider* WorldImpl::ColliderOf(const btCollisionObject* object, int childIndex) const {
    auto* owner = static_cast<const Owner*>(object->getUserPointer());
    if (!owner) return nullptr;
    if (!owner->isBody) return static_cast<const ColliderProxy*>(owner)->collider;
    auto* b = static_cast<const BodyProxy*>(owner);
    for (ColliderProxy* c : b->children)
        if (c->childIndex == childIndex) return c->collider;
    return nullptr;
}

BodyProxy* WorldImpl::BodyOfCollider(const Collider* c) const {
    // The nearest ancestor body that is in the world.
    for (const GameObject* go = c->gameObject(); go;) {
        if (Rigidbody* rb = go->GetComponent<Rigidbody>(); rb && rb->proxy_) return rb->proxy_;
        Transform* parent = go->transform()->parent();
        go = parent ? parent->gameObject() : nullptr;
    }
    return nullptr;
}

void WorldImpl::Place(ColliderProxy* p) {
    Collider* c = p->collider;
    const bool isCharacter = dynamic_cast<CharacterController*>(c) != nullptr;
    BodyProxy* body = isCharacter ? nullptr : BodyOfCollider(c);
    p->lastShape = c->shape();
    p->lastScale = c->transform()->lossyScale();
    p->placedAsTrigger = c->isTrigger;
    if (body && !c->isTrigger) {
        p->body = body;
        body->children.push_back(p);
        body->shapeDirty = true;
        return;
    }
    const WorldShape ws = ComputeWorldShape(p->lastShape, *c->transform());
    p->shape = MakeShape(ws);
    p->object = std::make_unique<btCollisionObject>();
    p->object->setCollisionShape(p->shape.get());
    p->object->setWorldTransform(ToBt(ws.position, ws.rotation));
    p->object->setUserPointer(static_cast<Owner*>(p));
    p->follows = c->isTrigger ? body : nullptr;
    int flags = 0;
    if (c->isTrigger) {
        p->group = body ? kBodyTrigger : kTrigger;
        flags =
            btCollisionObject::CF_NO_CONTACT_RESPONSE |
            (body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT);
    } else if (isCharacter) {
        p->group = kCharacter;
        flags = btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        p->group = kStatic;
        flags = btCollisionObject::CF_STATIC_OBJECT;
    }
    p->object->setCollisionFlags(flags);
    if (p->group != kStatic) p->object->setActivationState(DISABLE_DEACTIVATION);
    p->lastVersion = c->transform()->version();
    world->addCollisionObject(p->object.get(), p->group, MaskFor(p->group));
    if (p->group == kStatic) ++staticVersion;
}

void WorldImpl::Unplace(ColliderProxy* p) {
    if (p->body) {
        std::erase(p->body->children, p);
        p->body->shapeDirty = true;
        p->body = nullptr;
        p->childIndex = -1;
    }
    if (p->object) {
        world->removeCollisionObject(p->object.get());
        p->object.reset();
        if (p->group == kStatic) ++staticVersion;
    }
    p->shape.reset();
    p->follows = nullptr;
}

void WorldImpl::ReplaceSubtree(GameObject* root) {
    for (Collider* c : root->GetComponentsInChildren<Collider>(true))
        if (c->proxy_) {
            Unplace(c->proxy_);
            Place(c->proxy_);
        }
}

void WorldImpl::RemoveBodyFromWorld(BodyProxy* b) {
    if (b->inWorld) world->removeRigidBody(b->body.get());
    b->inWorld = false;
}

void WorldImpl::RebuildBody(BodyProxy* b) {
    RemoveBodyFromWorld(b);
    Transform* t = b->rigidbody->transform();
    const Vector3 bodyPos = t->position();
    const Quaternion bodyRot = t->rotation();
    const Quaternion inv = Quat::Inverse(bodyRot);
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b->children.size()));
    b->hasSolid = !b->children.empty();
    int index = 0;
    for (ColliderProxy* c : b->children) {
        const WorldShape ws = ComputeWorldShape(c->collider->shape(), *c->collider->transform());
        c->lastShape = c->collider->shape();
        c->lastScale = c->collider->transform()->lossyScale();
        c->shape = MakeShape(ws);
        compound->addChildShape(ToBt(inv * (ws.position - bodyPos), inv * ws.rotation),
                                c->shape.get());
        c->childIndex = index++;
    }
    if (!b->hasSolid) b->placeholder = std::make_unique<btSphereShape>(0.05f);
    btCollisionShape* shape =
        b->hasSolid ? static_cast<btCollisionShape*>(compound.get()) : b->placeholder.get();
    if (!b->body) {
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape);
        b->body = std::make_unique<btRigidBody>(info);
        b->body->setUserPointer(static_cast<Owner*>(b));
        b->body->setWorldTransform(ToBt(bodyPos, bodyRot));
        b->body->setInterpolationWorldTransform(b->body->getWorldTransform());
        b->body->setLinearVelocity(ToBt(b->rigidbody->pendingVelocity_));
        b->writtenVersion = t->version();
    } else {
        b->body->setCollisionShape(shape);
    }
    b->compound = std::move(compound);
    b->shapeDirty = false;
    ApplyBodySettings(b);
    b->wheelsDirty = true;
}

void WorldImpl::ApplyBodySettings(BodyProxy* b) {
    RemoveBodyFromWorld(b);
    Rigidbody* rb = b->rigidbody;
    btRigidBody* body = b->body.get();
    const bool kinematic = rb->isKinematic;
    int flags = body->getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body->setCollisionFlags(flags);
    if (kinematic) {
        body->setMassProps(0, btVector3(0, 0, 0));
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
        body->setActivationState(DISABLE_DEACTIVATION);
    } else {
        const float mass = std::max(rb->mass, 1e-4f);
        btVector3 inertia(0, 0, 0);
        body->getCollisionShape()->calculateLocalInertia(mass, inertia);
        body->setMassProps(mass, inertia);
        body->forceActivationState(ACTIVE_TAG);
        body->setDeactivationTime(0);
    }
    body->updateInertiaTensor();
    // Drag is a per-second fraction in Bullet: (1 - d) per second equals 1 / (1 + drag).
    auto fraction = [](float drag) { return drag <= 0 ? 0.0f : std::min(drag / (1 + drag), 1.0f); };
    body->setDamping(fraction(rb->drag), fraction(rb->angularDrag));
    btVector3 linear(1, 1, 1), angular(1, 1, 1);
    if (rb->constraints & FreezePositionX) linear.setX(0);
    if (rb->constraints & FreezePositionY) linear.setY(0);
    if (rb->constraints & FreezePositionZ) linear.setZ(0);
    if (rb->freezeRotation || (rb->constraints & FreezeRotationX)) angular.setX(0);
    if (rb->freezeRotation || (rb->constraints & FreezeRotationY)) angular.setY(0);
    if (rb->freezeRotation || (rb->constraints & FreezeRotationZ)) angular.setZ(0);
    body->setLinearFactor(linear);
    body->setAngularFactor(angular);
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    const int group = kinematic ? kKinematic : kDynamic;
    world->addRigidBody(body, group, b->hasSolid ? MaskFor(group) : 0);
    body->setGravity(rb->useGravity && !kinematic ? ToBt(gravity) : btVector3(0, 0, 0));
    b->inWorld = true;
}

void WorldImpl::FlushDirty() {
    for (ColliderProxy* p : colliders)
        if (p->placedAsTrigger != p->collider->isTrigger) {
            ForgetPairsOf(p->collider);
            Unplace(p);
            Place(p);
        }
    for (BodyProxy* b : bodies)
        if (b->shapeDirty) RebuildBody(b);
    for (BodyProxy* b : bodies)
        if (b->wheelsDirty) RebuildVehicle(b);
}

void WorldImpl::SyncStandalone(ColliderProxy* p, bool force) {
    Collider* c = p->collider;
    Transform* t = c->transform();
    const ColliderShape shape = c->shape();
    const bool shapeChanged = !(shape == p->lastShape) || t->lossyScale() != p->lastScale;
    if (!force && !shapeChanged && t->version() == p->lastVersion) return;
    const WorldShape ws = ComputeWorldShape(shape, *t);
    if (shapeChanged) {
        p->lastShape = shape;
        p->lastScale = t->lossyScale();
        auto fresh = MakeShape(ws);
        p->object->setCollisionShape(fresh.get());
        p->shape = std::move(fresh);
    }
    p->object->setWorldTransform(ToBt(ws.position, ws.rotation));
    p->lastVersion = t->version();
    world->updateSingleAabb(p->object.get());
}

void WorldImpl::SyncBodies() {
    for (BodyProxy* b : bodies) {
        btRigidBody* body = b->body.get();
        Transform* t = b->rigidbody->transform();
        for (ColliderProxy* c : b->children)
            if (!(c->collider->shape() == c->lastShape)) b->shapeDirty = true;
        if (b->shapeDirty) RebuildBody(b);
        if (b->rigidbody->isKinematic) {
            Vector3 p = b->hasTargetPosition ? b->targetPosition : t->position();
            Quaternion q = b->hasTargetRotation ? b->targetRotation : t->rotation();
            body->setWorldTransform(ToBt(p, q));
        } else if (t->version() != b->writtenVersion || b->hasTargetPosition ||
                   b->hasTargetRotation) {
            // Moved by hand since the last step: place it there.
            const btTransform pose = ToBt(b->hasTargetPosition ? b->targetPosition : t->position(),
                                          b->hasTargetRotation ? b->targetRotation : t->rotation());
            body->setWorldTransform(pose);
            body->setInterpolationWorldTransform(pose);
            body->activate(true);
            world->updateSingleAabb(body);
        }
        b->velocityBeforeStep = FromBt(body->getLinearVelocity());
    }
}

void WorldImpl::WriteBackBodies() {
    for (BodyProxy* b : bodies) {
        Transform* t = b->rigidbody->transform();
        const btTransform& pose = b->body->getWorldTransform();
        if (!b->rigidbody->isKinematic || b->hasTargetPosition || b->hasTargetRotation)
            t->SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        b->hasTargetPosition = b->hasTargetRotation = false;
        b->writtenVersion = t->version();
    }
}

namespace {
uint64_t Pack(ObjectId id) {
    return (uint64_t{id.index} << 32) | id.generation;
}
PairKey KeyOf(const Collider* a, const Collider* b) {
    const uint64_t x = Pack(a->GetInstanceId()), y = Pack(b->GetInstanceId());
    return x < y ? PairKey{x, y} : PairKey{y, x};
}

struct BeginInfo {
    Collider* a;
    Collider* b;
    ObjectId ida, idb;
    std::vector<ContactPoint> contactsOnA;  // normals toward a
    Vector3 impulseOnA{0, 0, 0};
    Vector3 velocityA{0, 0, 0}, velocityB{0, 0, 0};
};

bool Alive(const Collider* c, ObjectId id) {
    return LookupObject(id) == c && c->inWorld();
}

enum class TriggerCall { Enter, Stay, Exit };

// The behaviours of the collider's object and, when different, of its body's object.
template <class F>
void ForEachRecipient(Collider* self, F&& call) {
    GameObject* own = self->gameObject();
    Rigidbody* rb = self->attachedRigidbody();
    GameObject* bodyObject = rb ? rb->gameObject() : nullptr;
    for (GameObject* go : {own, bodyObject == own ? nullptr : bodyObject}) {
        if (!go) continue;
        auto components = go->Components();
        for (Component* c : components)
            if (auto* b = dynamic_cast<Behaviour*>(c); b && LookupObject(b->GetInstanceId()) == b)
                call(b);
    }
}

void SendTrigger(Engine& engine, const PairEntry& e, TriggerCall kind) {
    auto send = [&](Collider* self, ObjectId selfId, Collider* other, ObjectId otherId) {
        if (!Alive(self, selfId) || !Alive(other, otherId)) return;
        ForEachRecipient(self, [&](Behaviour* b) {
            // A party disabled or destroyed by an earlier callback gets no more messages.
            if (!Alive(self, selfId) || !Alive(other, otherId)) return;
            switch (kind) {
                case TriggerCall::Enter:
                    engine.Guard(b, "OnTriggerEnter", [&] { b->OnTriggerEnter(other); });
                    break;
                case TriggerCall::Stay:
                    engine.Guard(b, "OnTriggerStay", [&] { b->OnTriggerStay(other); });
                    break;
                case TriggerCall::Exit:
                    engine.Guard(b, "OnTriggerExit", [&] { b->OnTriggerExit(other); });
                    break;
            }
        });
    };
    send(e.a, e.ida, e.b, e.idb);
    send(e.b, e.idb, e.a, e.ida);
}

Collision MakeCollision(Collider* other, Collider* self, const std::vector<ContactPoint>& contacts,
                        Vector3 impulse, Vector3 relativeVelocity) {
    Collision c;
    c.collider = other;
    c.thisCollider = self;
    c.rigidbody = other->attachedRigidbody();
    c.gameObject = other->gameObject();
    c.transform = other->transform();
    c.contacts = contacts;
    c.impulse = impulse;
    c.relativeVelocity = relativeVelocity;
    return c;
}

void SendBegin(Engine& engine, const BeginInfo& info) {
    std::vector<ContactPoint> onB = info.contactsOnA;
    for (ContactPoint& p : onB) p.normal = -p.normal;
    const Collision forA = MakeCollision(info.b, info.a, info.contactsOnA, info.impulseOnA,
                                         info.velocityB - info.velocityA);
    const Collision forB =
        MakeCollision(info.a, info.b, onB, -info.impulseOnA, info.velocityA - info.velocityB);
    auto send = [&](Collider* self, const Collision& c) {
        ForEachRecipient(self, [&](Behaviour* b) {
            if (!Alive(info.a, info.ida) || !Alive(info.b, info.idb)) return;
            engine.Guard(b, "OnCollisionEnter", [&] { b->OnCollisionEnter(c); });
        });
    };
    send(info.a, forA);
    send(info.b, forB);
}

// Steps a separated pair may miss before a new contact counts as a new collision.
constexpr uint64_t kBeginDebounceSteps = 3;
// Points closer than this count as touching (Bullet keeps points a little apart too).
constexpr float kTouchDistance = 1e-3f;

bool IsDynamicBody(const Owner* o) {
    return o && o->isBody && !static_cast<const BodyProxy*>(o)->rigidbody->isKinematic;
}
Vector3 VelocityOf(const Owner* o) {
    return o && o->isBody ? static_cast<const BodyProxy*>(o)->velocityBeforeStep : Vector3(0, 0, 0);
}
BodyProxy* MovingBodyOf(const Owner* o) {
    if (!o) return nullptr;
    if (o->isBody) return const_cast<BodyProxy*>(static_cast<const BodyProxy*>(o));
    return static_cast<const ColliderProxy*>(o)->follows;
}
}  // namespace

void WorldImpl::ScanContacts() {
    std::map<PairKey, PairEntry> triggersNow;
    std::map<PairKey, BeginInfo> begins;
    btDispatcher* dispatcher = world->getDispatcher();
    const int n = dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const auto* o0 = static_cast<const Owner*>(m->getBody0()->getUserPointer());
        const auto* o1 = static_cast<const Owner*>(m->getBody1()->getUserPointer());
        if (!o0 || !o1) continue;
        const BodyProxy* mb0 = MovingBodyOf(o0);
        if (mb0 && mb0 == MovingBodyOf(o1)) {  // parts of one body
            m->clearManifold();
            continue;
        }
        bool anyTrigger = false;
        for (int k = 0; k < points; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            if (pt.getDistance() > kTouchDistance) continue;
            Collider* c0 = ColliderOf(m->getBody0(), pt.m_index0);
            Collider* c1 = ColliderOf(m->getBody1(), pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            const PairKey key = KeyOf(c0, c1);
            if (c0->isTrigger || c1->isTrigger) {
                anyTrigger = true;
                triggersNow.try_emplace(
                    key, PairEntry{c0, c1, c0->GetInstanceId(), c1->GetInstanceId(), steps});
                continue;
            }
            if (!IsDynamicBody(o0) && !IsDynamicBody(o1)) continue;
            auto [it, fresh] = begins.try_emplace(key);
            BeginInfo& info = it->second;
            if (fresh) {
                info = BeginInfo{c0, c1, c0->GetInstanceId(), c1->GetInstanceId(),
                                 {}, {}, VelocityOf(o0),      VelocityOf(o1)};
            }
            const bool aIsC0 = info.a == c0;
            const Vector3 normalOnA = FromBt(pt.m_normalWorldOnB) * (aIsC0 ? 1.0f : -1.0f);
            info.contactsOnA.push_back(
                {FromBt(aIsC0 ? pt.getPositionWorldOnA() : pt.getPositionWorldOnB()), normalOnA,
                 pt.getDistance()});
            info.impulseOnA += normalOnA * pt.getAppliedImpulse();
        }
        // A stale trigger point would make the exit come steps late.
        if (anyTrigger) m->clearManifold();
    }

    std::vector<PairEntry> enter, stay, exit;
    for (auto& [key, e] : triggersNow) (triggerPairs.count(key) ? stay : enter).push_back(e);
    for (auto& [key, e] : triggerPairs)
        if (!triggersNow.count(key)) exit.push_back(e);
    triggerPairs = std::move(triggersNow);

    std::vector<BeginInfo> began;
    for (auto& [key, info] : begins) {
        auto it = solidPairs.find(key);
        if (it == solidPairs.end()) {
            solidPairs.emplace(key, PairEntry{info.a, info.b, info.ida, info.idb, steps});
            began.push_back(std::move(info));
        } else {
            it->second.lastSeen = steps;
        }
    }
    std::erase_if(solidPairs,
                  [&](const auto& kv) { return steps - kv.second.lastSeen > kBeginDebounceSteps; });

    Engine& engine = Engine::Current();
    for (const PairEntry& e : enter) SendTrigger(engine, e, TriggerCall::Enter);
    for (const PairEntry& e : stay) SendTrigger(engine, e, TriggerCall::Stay);
    for (const PairEntry& e : exit)
        if (Alive(e.a, e.ida) && Alive(e.b, e.idb)) SendTrigger(engine, e, TriggerCall::Exit);
    for (const BeginInfo& info : began) SendBegin(engine, info);
}

void WorldImpl::ForgetPairsOf(Collider* c) {
    auto involves = [c](const auto& kv) { return kv.second.a == c || kv.second.b == c; };
    std::erase_if(triggerPairs, involves);
    std::erase_if(solidPairs, involves);
}

void WorldImpl::TearDownWorld() {
    for (BodyProxy* b : bodies) DropVehicle(b);
    for (ColliderProxy* p : colliders)
        if (p->object) world->removeCollisionObject(p->object.get());
    for (BodyProxy* b : bodies) RemoveBodyFromWorld(b);
    triggerPairs.clear();
    solidPairs.clear();
    world = nullptr;
    parts.reset();
}

}  // namespace physics_detail

using namespace physics_detail;

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<WorldImpl>()) {}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::Current() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->FindModule<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::FixedStep(float dt) {
    WorldImpl& w = *impl_;
    w.lastDt = dt;
    w.FlushDirty();
    for (ColliderProxy* p : w.colliders)
        if (p->object) w.SyncStandalone(p, false);
    w.SyncBodies();
    w.ApplyWheelInputs(dt);
    w.world->stepSimulation(dt, 0, dt);
    ++w.steps;
    w.WriteBackBodies();
    w.ReadWheelResults(dt);
    w.ScanContacts();
    w.queryStale = true;
}

void PhysicsWorld::SceneUnloading(Scene& scene) {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine || &engine->activeScene() != &scene) return;
    // The new scene gets a fresh world; what survives the load is placed in it again.
    WorldImpl& w = *impl_;
    // A world nothing was ever placed in nor stepped is as fresh as a new one: the first scene of
    // a run keeps it instead of building Bullet's pools twice.
    if (!w.used && w.steps == 0) {
        ++w.staticVersion;
        return;
    }
    std::vector<Rigidbody*> bodies;
    std::vector<Collider*> colliders;
    std::vector<WheelCollider*> wheels;
    for (BodyProxy* b : w.bodies)
        if (b->rigidbody->gameObject()->scene() != &scene) bodies.push_back(b->rigidbody);
    for (ColliderProxy* p : w.colliders)
        if (p->collider->gameObject()->scene() != &scene) colliders.push_back(p->collider);
    for (WheelCollider* wh : w.wheels)
        if (wh->gameObject()->scene() != &scene) wheels.push_back(wh);
    const Vector3 g = w.gravity;
    const uint64_t version = w.staticVersion;
    impl_.reset();
    impl_ = std::make_unique<WorldImpl>();
    impl_->gravity = g;
    impl_->staticVersion = version + 1;
    impl_->world->setGravity(ToBt(g));
    for (Rigidbody* b : bodies) Add(b);
    for (Collider* c : colliders) Add(c);
    for (WheelCollider* wh : wheels) Add(wh);
}

Vector3 PhysicsWorld::gravity() const {
    return impl_->gravity;
}

void PhysicsWorld::SetGravity(Vector3 g) {
    impl_->gravity = g;
    impl_->world->setGravity(ToBt(g));
    for (BodyProxy* b : impl_->bodies)
        if (b->rigidbody->useGravity && !b->rigidbody->isKinematic) b->body->setGravity(ToBt(g));
}

uint64_t PhysicsWorld::stepCount() const {
    return impl_->steps;
}

std::vector<Collider*> PhysicsWorld::StaticColliders() const {
    std::vector<Collider*> out;
    for (ColliderProxy* p : impl_->colliders)
        if (p->object && p->group == kStatic) out.push_back(p->collider);
    return out;
}

uint64_t PhysicsWorld::staticVersion() const {
    return impl_->staticVersion;
}

void PhysicsWorld::Add(Collider* c) {
    impl_->used = true;
    if (c->proxy_) return;
    auto* p = new ColliderProxy();
    p->collider = c;
    p->id = c->GetInstanceId();
    c->proxy_ = p;
    impl_->colliders.push_back(p);
    impl_->Place(p);
    impl_->queryStale = true;
}

void PhysicsWorld::Remove(Collider* c) {
    ColliderProxy* p = c->proxy_;
    if (!p) return;
    impl_->ForgetPairsOf(c);
    impl_->Unplace(p);
    std::erase(impl_->colliders, p);
    c->proxy_ = nullptr;
    delete p;
}

void PhysicsWorld::Add(Rigidbody* rb) {
    impl_->used = true;
    if (rb->proxy_) return;
    auto* b = new BodyProxy();
    b->rigidbody = rb;
    b->id = rb->GetInstanceId();
    rb->proxy_ = b;
    impl_->bodies.push_back(b);
    impl_->RebuildBody(b);
    impl_->ReplaceSubtree(rb->gameObject());
    for (WheelCollider* w : impl_->wheels)
        if (w->attachedRigidbody() == rb) b->wheels.push_back(w);
    b->wheelsDirty = true;
}

void PhysicsWorld::Remove(Rigidbody* rb) {
    BodyProxy* b = rb->proxy_;
    if (!b) return;
    rb->pendingVelocity_ = FromBt(b->body->getLinearVelocity());
    impl_->DropVehicle(b);
    impl_->RemoveBodyFromWorld(b);
    std::erase(impl_->bodies, b);
    rb->proxy_ = nullptr;
    auto children = b->children;
    for (ColliderProxy* c : children) c->body = nullptr, c->childIndex = -1;
    b->children.clear();
    for (ColliderProxy* p : impl_->colliders)
        if (p->follows == b) p->follows = nullptr;
    // Its colliders stay, now on the next body up or fixed in place.
    impl_->ReplaceSubtree(rb->gameObject());
    for (BodyProxy* other : impl_->bodies) other->wheelsDirty = true;
    delete b;
}

void PhysicsWorld::BodySettingsChanged(Rigidbody* rb) {
    if (BodyProxy* b = rb->proxy_) {
        impl_->ApplyBodySettings(b);
        b->writtenVersion = rb->transform()->version();
    }
}

void PhysicsWorld::SyncCollider(Collider* c) {
    if (c->proxy_ && c->proxy_->object) impl_->SyncStandalone(c->proxy_, false);
}

void PhysicsWorld::SyncTransforms() {
    impl_->FlushDirty();
    for (ColliderProxy* p : impl_->colliders)
        if (p->object) impl_->SyncStandalone(p, false);
}

}  // namespace engine
