#include "engine/render/mesh.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {
// Round primitives stay coarse: people are small on screen, and each triangle costs a software
// rasteriser its setup in every pass, however few pixels it covers.
struct Roundness {
    int segments, rings;
};
constexpr Roundness kRoundness[kPrimitiveDetails] = {{12, 6}, {8, 4}, {6, 3}};

void AddQuad(Mesh& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 n) {
    const auto base = static_cast<uint32_t>(m.vertices.size());
    for (Vector3 p : {a, b, c, d}) m.vertices.push_back({p, n});
    // Front faces wind clockwise seen from outside in the left-handed world.
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A quad seen from both sides: the back is a face of its own, facing the other way.
void AddTwoSidedQuad(Mesh& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 n) {
    AddQuad(m, a, b, c, d, n);
    AddQuad(m, d, c, b, a, -n);
}

Mesh Box() {
    Mesh m;
    const float h = 0.5f;
    AddQuad(m, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});
    AddQuad(m, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {0, 0, 1});
    AddQuad(m, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0});
    AddQuad(m, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});
    AddQuad(m, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});
    AddQuad(m, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0});
    return m;
}

Mesh Plane(float size) {
    Mesh m;
    const float h = size / 2;
    AddTwoSidedQuad(m, {-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}, {0, 1, 0});
    return m;
}

// A sphere of radius r whose upper half is lifted by `stretch` (a capsule when stretch > 0).
Mesh Capsule(float r, float stretch, Roundness round) {
    Mesh m;
    const int segments = round.segments;
    const int rings = round.rings * 2;
    // The equator ring is doubled: the lower copy ends the bottom half, the upper one starts the
    // top half, and the band between them is the capsule's straight part.
    const int rows = rings + 2;
    for (int i = 0; i < rows; ++i) {
        const bool top = i > rings / 2;
        const float v = static_cast<float>(top ? i - 1 : i) / rings;
        const float phi = Mathf::PI * (v - 0.5f);
        const float y = std::sin(phi), rr = std::cos(phi);
        for (int j = 0; j <= segments; ++j) {
            const float theta = 2 * Mathf::PI * static_cast<float>(j) / segments;
            const Vector3 n{rr * std::cos(theta), y, rr * std::sin(theta)};
            Vector3 p = n * r;
            p.y += top ? stretch / 2 : -stretch / 2;
            m.vertices.push_back({p, n});
        }
    }
    const int stride = segments + 1;
    for (int i = 0; i + 1 < rows; ++i)
        for (int j = 0; j < segments; ++j) {
            const auto a = static_cast<uint32_t>(i * stride + j), b = a + 1, c = a + stride,
                       d = c + 1;
            m.indices.insert(m.indices.end(), {a, c, d, a, d, b});
        }
    return m;
}

Mesh Cylinder(Roundness round) {
    Mesh m;
    const int segments = round.segments;
    const float r = 0.5f, h = 1.0f;
    for (int j = 0; j <= segments; ++j) {
        const float theta = 2 * Mathf::PI * static_cast<float>(j) / segments;
        const Vector3 n{std::cos(theta), 0, std::sin(theta)};
        m.vertices.push_back({{n.x * r, -h, n.z * r}, n});
        m.vertices.push_back({{n.x * r, h, n.z * r}, n});
    }
    for (int j = 0; j < segments; ++j) {
        const auto a = static_cast<uint32_t>(j * 2);
        m.indices.insert(m.indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
    for (int cap = 0; cap < 2; ++cap) {
        const float y = cap ? h : -h;
        const Vector3 n{0, cap ? 1.0f : -1.0f, 0};
        const auto centre = static_cast<uint32_t>(m.vertices.size());
        m.vertices.push_back({{0, y, 0}, n});
        for (int j = 0; j <= segments; ++j) {
            const float theta = 2 * Mathf::PI * static_cast<float>(j) / segments;
            m.vertices.push_back({{std::cos(theta) * r, y, std::sin(theta) * r}, n});
        }
        for (int j = 0; j < segments; ++j) {
            const uint32_t a = centre + 1 + j, b = a + 1;
            if (cap)
                m.indices.insert(m.indices.end(), {centre, b, a});
            else
                m.indices.insert(m.indices.end(), {centre, a, b});
        }
    }
    return m;
}

Mesh Quad() {
    Mesh m;
    AddTwoSidedQuad(m, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0},
                    {0, 0, -1});
    return m;
}
}  // namespace

void Mesh::ComputeBounds() {
    if (vertices.empty()) {
        boundsMin = boundsMax = Vector3(0);
        return;
    }
    boundsMin = boundsMax = vertices[0].position;
    for (const auto& v : vertices) {
        boundsMin = glm::min(boundsMin, v.position);
        boundsMax = glm::max(boundsMax, v.position);
    }
}

const Mesh& PrimitiveMesh(PrimitiveType type, int detail) {
    using Set = std::array<Mesh, kPrimitiveTypes>;
    static const std::array<Set, kPrimitiveDetails> meshes = [] {
        std::array<Set, kPrimitiveDetails> all;
        for (int d = 0; d < kPrimitiveDetails; ++d) {
            const Roundness r = kRoundness[d];
            all[static_cast<size_t>(d)] = {Box(),       Capsule(0.5f, 0, r), Capsule(0.5f, 1.0f, r),
                                           Cylinder(r), Plane(10),           Quad()};
            for (Mesh& m : all[static_cast<size_t>(d)]) m.ComputeBounds();
        }
        return all;
    }();
    return meshes[static_cast<size_t>(std::clamp(detail, 0, kPrimitiveDetails - 1))]
                 [static_cast<size_t>(type)];
}

int PrimitiveDetailFor(float radiusPixels) {
    // About a pixel and a half per segment of the outline at each detail.
    if (radiusPixels >= 24) return 0;
    if (radiusPixels >= 10) return 1;
    return 2;
}

uint32_t PackColor(const Color& c) {
    auto byte = [](float f) {
        return static_cast<uint32_t>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16) | (byte(c.a) << 24);
}

}  // namespace engine
