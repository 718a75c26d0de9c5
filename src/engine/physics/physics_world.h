#pragma once
// The physics module: one Bullet world, built afresh for every scene load so that runs repeat
// exactly. It steps on the engine's fixed step, then delivers trigger enter/stay/exit and
// collision-begin messages to the behaviours of both objects:
//   - a trigger pair counts when at least one side has a rigid body (kinematic counts) or is a
//     character controller; stay comes once per step; no exit is sent when a party is destroyed,
//     disabled or deactivated;
//   - collision begin needs at least one non-kinematic body; a pair that separates for fewer than
//     a few steps does not begin again (settling bodies chatter);
//   - messages go to the collider's own object and, when different, to its body's object.
// Add it once per engine (engine.AddModule(std::make_unique<PhysicsWorld>())); colliders enabled
// before that are picked up when it is added.
#include "engine/physics/physics.h"
#include "engine/runtime/engine.h"

#include <memory>
#include <vector>

namespace engine {

class Collider;
class Rigidbody;
class WheelCollider;
class CharacterController;
namespace physics_detail {
struct WorldImpl;
}

class PhysicsWorld final : public EngineModule {
  public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    const char* Name() const override { return "physics"; }
    void FixedStep(float dt) override;
    void SceneUnloading(Scene& scene) override;

    // The module of the current engine, or null.
    static PhysicsWorld* Current();

    Vector3 gravity() const;
    void SetGravity(Vector3 g);
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit,
                 int layerMask);
    std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                       int layerMask);
    std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask);
    void SyncTransforms();
    uint64_t stepCount() const;
    // Solid colliders without a body (the level's fixed geometry), enabled on active objects.
    std::vector<Collider*> StaticColliders() const;
    // Changes whenever a collider joins or leaves the fixed geometry; the navigation module
    // compares it to know when to look at its input again.
    uint64_t staticVersion() const;

    // Registration, called by the components as they are enabled and disabled.
    void Add(Collider* c);
    void Remove(Collider* c);
    void Add(Rigidbody* b);
    void Remove(Rigidbody* b);
    void Add(WheelCollider* w);
    void Remove(WheelCollider* w);
    void BodySettingsChanged(Rigidbody* b);
    // Places a collider without a body at its transform now (character controllers after a move).
    void SyncCollider(Collider* c);

    physics_detail::WorldImpl& impl() { return *impl_; }

  private:
    std::unique_ptr<physics_detail::WorldImpl> impl_;
};

}  // namespace engine
