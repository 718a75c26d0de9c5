#pragma once
// Internal to the physics module: the Bullet side of colliders, bodies and vehicles. Bullet's
// headers stay in the .cpp files; this header only names its types.
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btRigidBody;
class btDiscreteDynamicsWorld;
class btRaycastVehicle;
struct btVehicleRaycaster;

namespace engine {
class Rigidbody;
class WheelCollider;
}  // namespace engine

namespace engine::physics_detail {

// Collision filter groups: set explicitly on every object, since the world's defaults put kinematic
// bodies and static triggers in one group that never pairs with itself.
enum Group : int {
    kStatic = 1 << 0,
    kDynamic = 1 << 1,
    kKinematic = 1 << 2,
    kCharacter = 1 << 3,
    kTrigger = 1 << 4,      // a trigger with no body
    kBodyTrigger = 1 << 5,  // a trigger that moves with a body
    kSolidMask = kStatic | kDynamic | kKinematic | kCharacter,
};
int MaskFor(int group);

struct BodyProxy;

// What a Bullet object's user pointer leads to.
struct Owner {
    bool isBody = false;
};

struct ColliderProxy : Owner {
    Collider* collider = nullptr;
    ObjectId id;
    BodyProxy* body = nullptr;  // in this body's compound shape
    int childIndex = -1;
    BodyProxy* follows = nullptr;               // a trigger moving with this body (own object)
    std::unique_ptr<btCollisionObject> object;  // own object when not in a compound
    std::unique_ptr<btCollisionShape> shape;
    ColliderShape lastShape;
    Vector3 lastScale{1, 1, 1};
    uint64_t lastVersion = ~0ull;
    int group = 0;
    bool placedAsTrigger = false;
    ~ColliderProxy();
};

struct VehicleState;

struct BodyProxy : Owner {
    // Out of line, where VehicleState is complete (wheel_collider.cpp).
    BodyProxy();
    ~BodyProxy();
    Rigidbody* rigidbody = nullptr;
    ObjectId id;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionShape> placeholder;
    std::vector<ColliderProxy*> children;
    bool inWorld = false;
    bool shapeDirty = true;
    bool hasSolid = false;
    uint64_t writtenVersion = ~0ull;
    bool hasTargetPosition = false, hasTargetRotation = false;
    Vector3 targetPosition{0, 0, 0};
    Quaternion targetRotation{1, 0, 0, 0};
    Vector3 velocityBeforeStep{0, 0, 0};
    std::vector<WheelCollider*> wheels;
    bool wheelsDirty = false;
    std::unique_ptr<VehicleState> vehicle;
};

struct PairKey {
    uint64_t a, b;
    friend auto operator<=>(const PairKey&, const PairKey&) = default;
};
struct PairEntry {
    Collider* a;
    Collider* b;
    ObjectId ida, idb;
    uint64_t lastSeen = 0;
};

struct WorldImpl {
    WorldImpl();
    ~WorldImpl();
    void BuildWorld();
    void TearDownWorld();

    // Placement of a registered collider: in its body's compound, or an object of its own.
    void Place(ColliderProxy* p);
    void Unplace(ColliderProxy* p);
    void ReplaceSubtree(GameObject* root);
    void RebuildBody(BodyProxy* b);
    void ApplyBodySettings(BodyProxy* b);
    void RemoveBodyFromWorld(BodyProxy* b);
    // Places again the colliders whose isTrigger changed since they were placed, then rebuilds
    // the bodies and vehicles whose parts changed.
    void FlushDirty();
    void SyncStandalone(ColliderProxy* p, bool force);
    void SyncBodies();
    // Before a query: brings colliders without a body to their transforms once per frame, and
    // again after colliders were added (so one created and sized this frame is seen at once).
    void SyncForQuery();
    void WriteBackBodies();
    void ScanContacts();
    void ForgetPairsOf(Collider* c);
    Collider* ColliderOf(const btCollisionObject* object, int childIndex) const;
    BodyProxy* BodyOfCollider(const Collider* c) const;

    // Vehicles (wheel_collider.cpp).
    void RebuildVehicle(BodyProxy* b);
    void DropVehicle(BodyProxy* b);
    void ApplyWheelInputs(float dt);
    void ReadWheelResults(float dt);

    struct BulletParts;
    std::unique_ptr<BulletParts> parts;
    btDiscreteDynamicsWorld* world = nullptr;
    Vector3 gravity{0, -9.81f, 0};
    std::vector<ColliderProxy*> colliders;  // owned
    std::vector<BodyProxy*> bodies;         // owned
    std::vector<WheelCollider*> wheels;
    std::map<PairKey, PairEntry> triggerPairs, solidPairs;
    uint64_t steps = 0;
    bool used = false;  // anything was ever placed in it: it is no longer as built
    uint64_t queriedFrame = ~0ull;
    uint64_t staticVersion = 0;
    bool queryStale = true;
    float lastDt = 0.02f;
};

}  // namespace engine::physics_detail
