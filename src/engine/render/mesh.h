#pragma once
// Triangle meshes on the CPU: the primitives (unit-sized, centred like the mainstream
// primitives: box 1 m, sphere 1 m across, capsule 2 m tall and 1 m across, cylinder 2 m tall,
// plane 10 x 10 m facing up) and their combination into batches.
#include "engine/runtime/named_enum.h"
#include "engine/runtime/math.h"

#include <cstdint>
#include <vector>

namespace engine {

enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Plane, Quad };

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    uint32_t color = 0xffffffff;  // RGBA8, material colour baked in by the batcher
};

struct Mesh {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    Vector3 boundsMin{0}, boundsMax{0};
    void ComputeBounds();
};

// The shared primitive meshes (built once).
const Mesh& PrimitiveMesh(PrimitiveType type);
uint32_t PackColor(const Color& c);

}  // namespace engine

ENGINE_ENUM_FIELD_NAMES(engine::PrimitiveType, "Box", "Sphere", "Capsule", "Cylinder", "Plane",
                        "Quad")
