#pragma once
// The six planes of a view (or light) volume, for skipping objects that cannot be seen: the
// rasteriser would clip them anyway, but only after shading their vertices.
#include "engine/runtime/math.h"

#include <array>

namespace engine {

class Frustum {
  public:
    // From a GL clip-space matrix (projection * view).
    explicit Frustum(const Matrix4& viewProj);
    // False only when the sphere lies wholly outside one of the planes.
    bool Intersects(Vector3 centre, float radius) const;

  private:
    std::array<Vector4, 6> planes_;
};

// A sphere around a mesh's bounding box under a world matrix.
struct BoundingSphere {
    Vector3 centre;
    float radius;
};
BoundingSphere WorldBounds(Vector3 boundsMin, Vector3 boundsMax, const Matrix4& world);

}  // namespace engine
