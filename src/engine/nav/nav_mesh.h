#pragma once
// A navmesh built by Recast from world triangles, and the Detour queries on it.
#include "engine/nav/nav_geometry.h"

#include <memory>
#include <string>

namespace engine {

struct NavMeshSettings {
    float cellSize = 0.3f;  // raised for very large levels so that a build stays in budget
    float cellHeight = 0.2f;
    float agentHeight = 2.0f;
    float agentRadius = 0.5f;
    float agentMaxClimb = 0.45f;
    float agentMaxSlope = 45.0f;  // degrees
    int maxCells = 4'000'000;     // of the horizontal grid
};

namespace nav_detail {
struct NavMeshData;
}

class NavMesh {
  public:
    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Replaces the mesh; false (with `error` set) when the geometry gives no walkable surface.
    bool Build(const NavGeometry& geometry, const NavMeshSettings& settings,
               std::string* error = nullptr);
    void Clear();
    bool built() const;
    int polygonCount() const;

    // The nearest point of the mesh within `extents` (half sizes of a search box) of `point`.
    bool FindNearest(Vector3 point, Vector3 extents, Vector3& nearest) const;
    // The nearest point of the mesh, searching ever wider boxes up to `maxDistance`.
    bool FindNearestWide(Vector3 point, float maxDistance, Vector3& nearest) const;
    // Length of the shortest path over the mesh between two points on it; negative when none.
    float PathLength(Vector3 from, Vector3 to) const;

    nav_detail::NavMeshData& data() const { return *data_; }

  private:
    std::unique_ptr<nav_detail::NavMeshData> data_;
};

}  // namespace engine
