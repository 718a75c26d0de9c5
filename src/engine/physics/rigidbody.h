#pragma once
// A simulated body. Its solid colliders (on its object and on children without a body of their
// own) form its shape. Kinematic bodies are moved by their transform or MovePosition and push
// dynamic ones; `isKinematic` can be switched at run time. Angular velocities are in radians per
// second, as the solver keeps them.
#include "engine/runtime/component.h"

namespace engine {

namespace physics_detail {
struct BodyProxy;
struct WorldImpl;
}  // namespace physics_detail

enum class ForceMode { Force = 0, Acceleration = 1, Impulse = 2, VelocityChange = 3 };

// Bits of Rigidbody::constraints.
enum RigidbodyConstraints : int {
    FreezeNone = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

class Rigidbody : public Behaviour {
    ENGINE_COMPONENT(Rigidbody, Behaviour)
  public:
    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    bool freezeRotation = false;
    int constraints = FreezeNone;

    ~Rigidbody() override;

    // Fields changed from code take effect at the next physics step; these act at once.
    void SetIsKinematic(bool kinematic);
    void SetMass(float m);
    void SetUseGravity(bool on);
    void SetConstraints(int bits);
    void SetFreezeRotation(bool on);

    Vector3 velocity() const;
    void SetVelocity(Vector3 v);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 w);
    Vector3 position() const;
    Quaternion rotation() const;
    bool IsSleeping() const;
    void WakeUp();

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);
    // Kinematic bodies move there during the next step, pushing what they meet; dynamic ones are
    // placed there.
    void MovePosition(Vector3 p);
    void MoveRotation(Quaternion q);

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Rigidbody>& t) {
        t.Field("mass", &Rigidbody::mass)
            .Field("drag", &Rigidbody::drag)
            .Field("angularDrag", &Rigidbody::angularDrag)
            .Field("useGravity", &Rigidbody::useGravity)
            .Field("isKinematic", &Rigidbody::isKinematic)
            .Field("freezeRotation", &Rigidbody::freezeRotation)
            .Field("constraints", &Rigidbody::constraints)
            .Method("SetIsKinematic", &Rigidbody::SetIsKinematic)
            .Method("WakeUp", &Rigidbody::WakeUp);
    }

  private:
    friend class PhysicsWorld;
    friend struct physics_detail::BodyProxy;
    friend struct physics_detail::WorldImpl;
    physics_detail::BodyProxy* proxy_ = nullptr;
    Vector3 pendingVelocity_{0, 0, 0};  // kept while the body is not in a world
};

// The active, enabled body on the object or its nearest parent that has one; what a collider or
// a wheel on that object belongs to.
Rigidbody* NearestRigidbody(const GameObject* go);

}  // namespace engine
