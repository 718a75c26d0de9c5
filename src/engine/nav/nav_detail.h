#pragma once
// Internal to the navigation module: the Detour objects behind NavMesh. Include only from the
// module's .cpp files.
#include "engine/nav/nav_mesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

namespace engine::nav_detail {

inline constexpr unsigned short kWalkFlag = 1;

struct NavMeshDeleter {
    void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};

struct NavMeshData {
    std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh;
    std::unique_ptr<dtNavMeshQuery, NavMeshDeleter> query;
    dtQueryFilter filter;
    NavMeshSettings settings;
    int polygons = 0;
};

inline const float* Ptr(const Vector3& v) {
    return &v.x;
}

}  // namespace engine::nav_detail
