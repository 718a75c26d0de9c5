#pragma once
// Triangle meshes on the CPU: the primitives (unit-sized, centred like the mainstream
// primitives: box 1 m, sphere 1 m across, capsule 2 m tall and 1 m across, cylinder 2 m tall,
// plane 10 x 10 m facing up) and their combination into batches.
#include "engine/runtime/named_enum.h"
#include "engine/runtime/math.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Plane, Quad };
constexpr size_t kPrimitiveTypes = 6;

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

// The shared primitive meshes (built once). Round primitives come in coarser versions for
// when they are small on screen: detail 0 is the finest, kPrimitiveDetails - 1 the coarsest; the
// box, plane and quad are the same at every detail. Every primitive is closed or two-sided, so its
// back faces can be skipped: the plane and the quad carry a back face of their own.
constexpr int kPrimitiveDetails = 3;
const Mesh& PrimitiveMesh(PrimitiveType type, int detail = 0);
// The detail for a primitive whose bounding sphere is `radiusPixels` across on screen.
int PrimitiveDetailFor(float radiusPixels);
uint32_t PackColor(const Color& c);

}  // namespace engine

ENGINE_ENUM_FIELD_NAMES(engine::PrimitiveType, "Box", "Sphere", "Capsule", "Cylinder", "Plane",
                        "Quad")
