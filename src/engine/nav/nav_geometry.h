#pragma once
// The navmesh's input: triangles of the walkable colliders, in world space.
#include "engine/runtime/math.h"

#include <cstdint>
#include <vector>

namespace engine {

class Collider;

struct NavGeometry {
    std::vector<float> vertices;  // x, y, z per vertex
    std::vector<int>
        triangles;  // three vertex indices per triangle, counter-clockwise seen from outside
    Vector3 min{0, 0, 0}, max{0, 0, 0};

    bool empty() const { return triangles.empty(); }
    // Adds the collider's volume: boxes exactly, spheres and capsules as their bounding boxes
    // (turned with the collider), which is what an agent walking around them needs.
    void AddCollider(const Collider& c);
    void AddBox(Vector3 center, Quaternion rotation, Vector3 halfExtents);
};

// The walkable colliders among the physics world's fixed geometry.
std::vector<Collider*> WalkableColliders();
// A number that changes when the walkable colliders or their placement change.
uint64_t Fingerprint(const std::vector<Collider*>& colliders);
NavGeometry CollectGeometry(const std::vector<Collider*>& colliders);

}  // namespace engine
