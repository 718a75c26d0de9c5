#pragma once
// What a behaviour learns about a contact that began (OnCollisionEnter), seen from its own side.
#include "engine/runtime/math.h"

#include <vector>

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct ContactPoint {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 1, 0};  // points from the other collider toward this one
    float separation = 0;     // negative while penetrating
};

struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other's body, if any
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    Collider* thisCollider = nullptr;
    std::vector<ContactPoint> contacts;
    Vector3 relativeVelocity{0, 0, 0};  // the other's velocity minus this one's, before the step
    Vector3 impulse{0, 0, 0};           // total impulse the solver applied to this side
};

}  // namespace engine
