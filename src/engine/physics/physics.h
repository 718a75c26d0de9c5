#pragma once
// Queries on the current engine's physics world. Rays pass through triggers and objects on the
// "Ignore Raycast" layer, and ignore a collider that contains the ray's origin.
#include "engine/runtime/math.h"

#include <limits>
#include <vector>

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;  // the collider's own object's
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
    float distance = 0;
};

namespace Layers {
inline constexpr int Default = 0;
inline constexpr int IgnoreRaycast = 2;
inline constexpr int AllMask = ~0;
inline constexpr int DefaultRaycastMask = ~(1 << IgnoreRaycast);
}  // namespace Layers

struct Physics {
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    // The closest hit along the ray; false when nothing is hit (or there is no physics world).
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit,
                        int layerMask = Layers::DefaultRaycastMask);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                        int layerMask = Layers::DefaultRaycastMask);
    // Every hit along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction,
                                              float maxDistance = Infinity,
                                              int layerMask = Layers::DefaultRaycastMask);
    // Colliders (triggers included) that touch or lie inside the sphere.
    static std::vector<Collider*> OverlapSphere(Vector3 center, float radius,
                                                int layerMask = Layers::AllMask);
    static Vector3 gravity();
    static void SetGravity(Vector3 g);
    // Brings every collider without a body to its transform's pose now, instead of at the next
    // step.
    static void SyncTransforms();
};

}  // namespace engine
