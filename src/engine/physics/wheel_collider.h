#pragma once
// One wheel of a car body: a suspension ray from the wheel's position, driven and braked by
// torques. The wheels under one Rigidbody form one vehicle. Steering angles are degrees, positive
// to the right; torques are newton-metres.
#include "engine/runtime/component.h"

namespace engine {

class Rigidbody;
namespace physics_detail {
struct WorldImpl;
}

class WheelCollider : public Behaviour {
    ENGINE_COMPONENT(WheelCollider, Behaviour)
  public:
    Vector3 center{0, 0, 0};
    float radius = 0.4f;
    float mass = 20;
    float suspensionDistance = 0.3f;
    float suspensionSpring = 35000;  // N/m
    float suspensionDamper = 4500;   // N·s/m
    float frictionSlip = 2.0f;
    float steerAngle = 0;
    float motorTorque = 0;
    float brakeTorque = 0;

    ~WheelCollider() override;

    // Revolutions per minute, from the wheel's turn in the last physics step.
    float rpm() const { return rpm_; }
    bool isGrounded() const { return grounded_; }
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<WheelCollider>& t) {
        t.Field("center", &WheelCollider::center)
            .Field("radius", &WheelCollider::radius)
            .Field("mass", &WheelCollider::mass)
            .Field("suspensionDistance", &WheelCollider::suspensionDistance)
            .Field("suspensionSpring", &WheelCollider::suspensionSpring)
            .Field("suspensionDamper", &WheelCollider::suspensionDamper)
            .Field("frictionSlip", &WheelCollider::frictionSlip)
            .Field("steerAngle", &WheelCollider::steerAngle)
            .Field("motorTorque", &WheelCollider::motorTorque)
            .Field("brakeTorque", &WheelCollider::brakeTorque);
    }

  private:
    friend class PhysicsWorld;
    friend struct physics_detail::WorldImpl;
    bool registered_ = false;
    float rpm_ = 0;
    bool grounded_ = false;
};

}  // namespace engine
