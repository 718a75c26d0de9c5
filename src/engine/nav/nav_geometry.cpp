/*
 * Turns walkable static colliders into one triangle list for the navmesh build, each shape reduced
 * to a box of eight vertices and twelve triangles. CollectGeometry appends the boxes to shared
 * arrays and grows the common bounds along the way. Fingerprint hashes the same world shapes, so
 * two results can be compared without building any geometry.
 */
#include "engine/nav/nav_geometry.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/transform.h"

#include <bit>
#include <cstring>

namespace engine {

void NavGeometry::AddBox(Vector3 center, Quaternion rotation, Vector3 h) {
    // Face corners are numbered within the box, so they need this offset: the third box starts at
    // vertex 16.
    const int base = static_cast<int>(vertices.size() / 3);
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose the sign on x, y and z; corner 5 is (+x, -y, +z).
        const Vector3 local{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
        const Vector3 p = center + rotation * local;
        vertices.insert(vertices.end(), {p.x, p.y, p.z});
        // The first vertex replaces the zero bounds, which would otherwise stretch the volume to
        // the world origin.
        if (base == 0 && i == 0) min = max = p;
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    // Each face as two triangles; the winding is fixed below from the face's outward direction.
    static constexpr int faces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                        {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    auto vertex = [&](int i) {
        return Vector3(vertices[3 * (base + i)], vertices[3 * (base + i) + 1],
                       vertices[3 * (base + i) + 2]);
    };
    for (const auto& f : faces) {
        const Vector3 faceCenter =
            (vertex(f[0]) + vertex(f[1]) + vertex(f[2]) + vertex(f[3])) * 0.25f;
        for (int t = 0; t < 2; ++t) {
            // Both triangles fan out from the face's first corner: t = 0 takes corners 0, 1, 2 and
            // t = 1 takes 0, 2, 3.
            int a = f[0], b = f[1 + t], c = f[2 + t];
            // Recast takes (b - a) × (c - a) as the face's normal.
            if (glm::dot(glm::cross(vertex(b) - vertex(a), vertex(c) - vertex(a)),
                         faceCenter - center) < 0)
                std::swap(b, c);
            triangles.insert(triangles.end(), {base + a, base + b, base + c});
        }
    }
}

void NavGeometry::AddCollider(const Collider& c) {
    const WorldShape s = ComputeWorldShape(c.shape(), *c.transform());
    switch (s.kind) {
        case ColliderKind::Box:
            AddBox(s.position, s.rotation, s.halfExtents);
            break;
        case ColliderKind::Sphere:
            AddBox(s.position, s.rotation, Vector3(s.radius));
            break;
        case ColliderKind::Capsule: {
            Vector3 h(s.radius);
            // Radius 0.5 and half segment 1 with direction 1 give half extents (0.5, 1.5, 0.5).
            h[s.direction] += s.halfSegment;
            AddBox(s.position, s.rotation, h);
            break;
        }
    }
}

std::vector<Collider*> WalkableColliders() {
    std::vector<Collider*> out;
    if (PhysicsWorld* world = PhysicsWorld::Current())
        for (Collider* c : world->StaticColliders())
            if (c->walkable) out.push_back(c);
    return out;
}

// The hash depends on the order of the list, so the same colliders in another order give another
// number.
uint64_t Fingerprint(const std::vector<Collider*>& colliders) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a over ids and world shapes
    auto mix = [&h](const void* data, size_t n) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
    };
    for (const Collider* c : colliders) {
        const ObjectId id = c->GetInstanceId();
        mix(&id, sizeof id);
        const WorldShape s = ComputeWorldShape(c->shape(), *c->transform());
        // Copying into a plain float array keeps struct padding out of the hash.
        const float values[] = {s.position.x,    s.position.y,    s.position.z, s.rotation.w,
                                s.rotation.x,    s.rotation.y,    s.rotation.z, s.halfExtents.x,
                                s.halfExtents.y, s.halfExtents.z, s.radius,     s.halfSegment};
        mix(values, sizeof values);
        // The factor 4 keeps kind and direction apart for directions 0 to 3: kind 2 with direction
        // 1 gives 9.
        const int kind = static_cast<int>(s.kind) * 4 + s.direction;
        mix(&kind, sizeof kind);
    }
    return h;
}

NavGeometry CollectGeometry(const std::vector<Collider*>& colliders) {
    NavGeometry g;
    for (const Collider* c : colliders) g.AddCollider(*c);
    return g;
}

}  // namespace engine
