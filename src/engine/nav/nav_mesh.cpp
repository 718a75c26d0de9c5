/*
 * Rasterises triangles into a voxel grid, keeps the surfaces an agent can stand on and turns them
 * into a Detour mesh, then answers nearest-point and path-length queries on it. Build runs
 * Recast's stages in order, since later ones read what earlier ones produced, and stores mesh and
 * query only after all have succeeded. A failed build therefore leaves no mesh, and the queries
 * report that nothing was found.
 */
#include "engine/nav/nav_mesh.h"

#include "engine/nav/nav_detail.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>

namespace engine {

using namespace nav_detail;

namespace {

// Owns the intermediate Recast objects, so each early return in Build frees what was allocated so
// far. The free functions accept null, which covers stages not yet reached.
struct RecastParts {
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* compact = nullptr;
    rcContourSet* contours = nullptr;
    rcPolyMesh* polys = nullptr;
    rcPolyMeshDetail* detail = nullptr;
    ~RecastParts() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polys);
        rcFreePolyMeshDetail(detail);
    }
};

// Returns false so that Build can store the reason and leave in one statement; with a null `error`
// the text is dropped.
bool Fail(std::string* error, const char* what) {
    if (error) *error = what;
    return false;
}

}  // namespace

NavMesh::NavMesh() : data_(std::make_unique<NavMeshData>()) {}
NavMesh::~NavMesh() = default;

void NavMesh::Clear() {
    // The query keeps a raw pointer to the mesh, so it must go first.
    data_->query.reset();
    data_->mesh.reset();
    data_->polygons = 0;
}

bool NavMesh::built() const {
    return data_->mesh != nullptr;
}
int NavMesh::polygonCount() const {
    return data_->polygons;
}

bool NavMesh::Build(const NavGeometry& g, const NavMeshSettings& s, std::string* error) {
    Clear();
    data_->settings = s;
    if (g.empty()) return Fail(error, "no walkable colliders");

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    const Vector3 extent = g.max - g.min;
    const double cells =
        static_cast<double>(extent.x / cfg.cs) * static_cast<double>(extent.z / cfg.cs);
    // The cell count falls with the square of the cell size, hence the root: 16 million cells
    // against a limit of 4 million double the cell size.
    if (cells > s.maxCells) cfg.cs = static_cast<float>(cfg.cs * std::sqrt(cells / s.maxCells));
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so the voxel agent errs on the strict
    // side. With the default settings, a climb of 0.45 / 0.2 becomes 2 cells and a radius of 0.5 /
    // 0.3 becomes 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Both areas count cells, so their size on the ground follows the cell size: 64 cells of 0.3
    // cover 5.76 square units.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    // Room above the highest surface for the agent's clearance test.
    const Vector3 lo = g.min - Vector3(cfg.cs, cfg.ch, cfg.cs),
                  hi = g.max + Vector3(cfg.cs, s.agentHeight, cfg.cs);
    std::copy_n(Ptr(lo), 3, cfg.bmin);
    std::copy_n(Ptr(hi), 3, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    rcContext ctx(false);
    RecastParts r;
    const int nverts = static_cast<int>(g.vertices.size() / 3),
              ntris = static_cast<int>(g.triangles.size() / 3);
    r.solid = rcAllocHeightfield();
    if (!r.solid || !rcCreateHeightfield(&ctx, *r.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                         cfg.cs, cfg.ch))
        return Fail(error, "out of memory for the heightfield");
    // Triangles start out unwalkable and the next call marks those within the slope limit. Steep
    // ones are still rasterised, so they stand as obstacles.
    std::vector<unsigned char> areas(static_cast<size_t>(ntris), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, g.vertices.data(), nverts,
                            g.triangles.data(), ntris, areas.data());
    if (!rcRasterizeTriangles(&ctx, g.vertices.data(), nverts, g.triangles.data(), areas.data(),
                              ntris, *r.solid, cfg.walkableClimb))
        return Fail(error, "rasterising failed");
    // This filter can make low obstacles walkable again, so it runs before the ledge and headroom
    // filters judge the result.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *r.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *r.solid);

    r.compact = rcAllocCompactHeightfield();
    if (!r.compact || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb,
                                                 *r.solid, *r.compact))
        return Fail(error, "compacting the heightfield failed");
    // Shrinking the area by the agent's radius lets later queries treat the agent as a point. It
    // has to happen before the regions are built, and the regions in turn need the distance field.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *r.compact) ||
        !rcBuildDistanceField(&ctx, *r.compact) ||
        !rcBuildRegions(&ctx, *r.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return Fail(error, "building regions failed");
    r.contours = rcAllocContourSet();
    if (!r.contours ||
        !rcBuildContours(&ctx, *r.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *r.contours))
        return Fail(error, "building contours failed");
    r.polys = rcAllocPolyMesh();
    if (!r.polys || !rcBuildPolyMesh(&ctx, *r.contours, cfg.maxVertsPerPoly, *r.polys))
        return Fail(error, "building polygons failed");
    r.detail = rcAllocPolyMeshDetail();
    if (!r.detail || !rcBuildPolyMeshDetail(&ctx, *r.polys, *r.compact, cfg.detailSampleDist,
                                            cfg.detailSampleMaxError, *r.detail))
        return Fail(error, "building the detail mesh failed");
    // The stages above can succeed with no polygons at all, so an empty result is caught here.
    if (r.polys->npolys == 0) return Fail(error, "no walkable surface");
    // Detour holds vertex indices in 16 bits; checking here gives this limit its own message.
    if (r.polys->nverts >= 0xffff) return Fail(error, "too many navmesh vertices");
    // The default query filter finds nothing without a flag on each walkable polygon.
    for (int i = 0; i < r.polys->npolys; ++i)
        r.polys->flags[i] = r.polys->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    dtNavMeshCreateParams p{};
    p.verts = r.polys->verts;
    p.vertCount = r.polys->nverts;
    p.polys = r.polys->polys;
    p.polyAreas = r.polys->areas;
    p.polyFlags = r.polys->flags;
    p.polyCount = r.polys->npolys;
    p.nvp = r.polys->nvp;
    p.detailMeshes = r.detail->meshes;
    p.detailVerts = r.detail->verts;
    p.detailVertsCount = r.detail->nverts;
    p.detailTris = r.detail->tris;
    p.detailTriCount = r.detail->ntris;
    // Detour takes the agent's measures in world units, unlike the cell counts in cfg.
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentMaxClimb;
    std::copy_n(r.polys->bmin, 3, p.bmin);
    std::copy_n(r.polys->bmax, 3, p.bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    unsigned char* bytes = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &bytes, &size))
        return Fail(error, "creating the navmesh data failed");
    std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh(dtAllocNavMesh());
    // With DT_TILE_FREE_DATA the mesh owns the bytes once init succeeds. After a failure they
    // still belong to this function and are freed here.
    if (!mesh || dtStatusFailed(mesh->init(bytes, size, DT_TILE_FREE_DATA))) {
        dtFree(bytes);
        return Fail(error, "initialising the navmesh failed");
    }
    std::unique_ptr<dtNavMeshQuery, NavMeshDeleter> query(dtAllocNavMeshQuery());
    // 4096 limits the nodes of one path search; a search that runs out ends with a partial path,
    // which PathLength turns into -1.
    if (!query || dtStatusFailed(query->init(mesh.get(), 4096)))
        return Fail(error, "initialising the navmesh query failed");
    data_->filter.setIncludeFlags(kWalkFlag);
    data_->filter.setExcludeFlags(0);
    data_->mesh = std::move(mesh);
    data_->query = std::move(query);
    data_->polygons = r.polys->npolys;
    return true;
}

bool NavMesh::FindNearest(Vector3 point, Vector3 extents, Vector3& nearest) const {
    if (!data_->query) return false;
    dtPolyRef ref = 0;
    Vector3 out;
    // Detour reports an empty box as success with a zero ref, so both are tested. `nearest` is
    // written only on a hit and keeps the caller's value otherwise.
    if (dtStatusFailed(data_->query->findNearestPoly(Ptr(point), Ptr(extents), &data_->filter, &ref,
                                                     &out.x)) ||
        !ref)
        return false;
    nearest = out;
    return true;
}

// With maxDistance 50 the half sizes tried are 2, 8, 32 and 50, and a miss in the last returns
// false.
bool NavMesh::FindNearestWide(Vector3 point, float maxDistance, Vector3& nearest) const {
    // Nearest within a box is not nearest overall: widen until something is found, then look
    // once more in a box that holds every closer point.
    for (float r = 2;; r = std::min(r * 4, maxDistance)) {
        if (FindNearest(point, Vector3(r), nearest)) {
            const float d = glm::distance(point, nearest);
            // A hit in the corner of a box of half size 2 can be 3.4 away while a closer point
            // lies 2.5 straight ahead, outside the box. Searching again with half size 3.4 covers
            // it.
            if (d > r) FindNearest(point, Vector3(d), nearest);
            return true;
        }
        if (r >= maxDistance) return false;
    }
}

float NavMesh::PathLength(Vector3 from, Vector3 to) const {
    if (!data_->query) return -1;
    // Both ends snap to the mesh within half a unit sideways and 2 units up or down; an end
    // farther off gives -1.
    const Vector3 ext(0.5f, 2, 0.5f);
    dtPolyRef a = 0, b = 0;
    Vector3 pa, pb;
    data_->query->findNearestPoly(Ptr(from), Ptr(ext), &data_->filter, &a, &pa.x);
    data_->query->findNearestPoly(Ptr(to), Ptr(ext), &data_->filter, &b, &pb.x);
    if (!a || !b) return -1;
    dtPolyRef path[256];
    int n = 0;
    if (dtStatusFailed(data_->query->findPath(a, b, &pa.x, &pb.x, &data_->filter, path, &n, 256)) ||
        n == 0)
        return -1;
    float straight[256 * 3];
    int ns = 0;
    data_->query->findStraightPath(&pa.x, &pb.x, path, n, straight, nullptr, nullptr, &ns, 256);
    // When the goal cannot be reached, findPath still succeeds with a route to the polygon nearest
    // it. The last polygon is then not b, and measuring that route would pass off a partial length
    // as the whole.
    if (ns == 0 || path[n - 1] != b) return -1;
    // Two equal points give a length of 0, which is why a missing path has to be negative.
    float length = 0;
    for (int i = 1; i < ns; ++i)
        length +=
            glm::distance(Vector3(straight[3 * i - 3], straight[3 * i - 2], straight[3 * i - 1]),
                          Vector3(straight[3 * i], straight[3 * i + 1], straight[3 * i + 2]));
    return length;
}

}  // namespace engine
