#pragma once
// A capsule mover that is not simulated: Move() sweeps it through the solid colliders, sliding
// along walls, climbing steps up to stepOffset and slopes up to slopeLimit, and reports what it
// touched. It is a capsule collider for rays and triggers, and pushes dynamic bodies it meets.
#include "engine/physics/collider.h"

namespace engine {

enum CollisionFlags : int {
    CollisionNone = 0,
    CollidedSides = 1,
    CollidedAbove = 2,
    CollidedBelow = 4
};

class CharacterController : public Collider {
    ENGINE_COMPONENT(CharacterController, Collider)
  public:
    float radius = 0.5f;
    float height = 2;
    float slopeLimit = 45;  // degrees
    float stepOffset = 0.3f;
    float skinWidth = 0.02f;
    float minMoveDistance = 0.001f;

    ColliderKind kind() const override { return ColliderKind::Capsule; }
    ColliderShape shape() const override {
        return {ColliderKind::Capsule, center, {1, 1, 1}, radius, height, 1};
    }

    // Moves by a world displacement now; returns CollisionFlags bits.
    int Move(Vector3 motion);
    // Moves at a horizontal speed (metres per second) for this frame, with gravity of its own;
    // returns isGrounded.
    bool SimpleMove(Vector3 speed);
    bool isGrounded() const { return (collisionFlags_ & CollidedBelow) != 0; }
    int collisionFlags() const { return collisionFlags_; }
    Vector3 velocity() const { return velocity_; }

    static void Reflect(TypeBuilder<CharacterController>& t) {
        t.Field("radius", &CharacterController::radius)
            .Field("height", &CharacterController::height)
            .Field("slopeLimit", &CharacterController::slopeLimit)
            .Field("stepOffset", &CharacterController::stepOffset)
            .Field("skinWidth", &CharacterController::skinWidth)
            .Field("minMoveDistance", &CharacterController::minMoveDistance);
    }

  private:
    int collisionFlags_ = CollisionNone;
    Vector3 velocity_{0, 0, 0};
    float fallSpeed_ = 0;
};

}  // namespace engine
