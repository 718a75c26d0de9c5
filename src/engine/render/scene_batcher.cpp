/*
 * Sorts the visible renderers into merged world-space meshes and a list of those to draw singly.
 * Update compares each renderer with what was recorded of it at the last call, collects the keys
 * of batches that gained or lost a member, and has only those rebuilt. The tracking table links
 * one call to the next: a renderer marked inBatch has its triangles in the batch of its stored
 * key, so that key must not change without the batch being marked dirty.
 */
#include "engine/render/scene_batcher.h"

#include "engine/render/frustum.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/game_object.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace engine {

namespace {
// Generation in the high half, index in the low: generation 2, index 5 gives 0x200000005. The same
// index under another generation is thus tracked as a new renderer.
uint64_t Key(const MeshRenderer* r) {
    const ObjectId id = r->GetInstanceId();
    return (static_cast<uint64_t>(id.generation) << 32) | id.index;
}

void AppendPart(const Mesh& part, const Matrix4& world, uint32_t color, Mesh& out) {
    // The inverse transpose keeps normals perpendicular to their surface under uneven scale, where
    // the plain matrix would tilt them.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(world)));
    // Part indices count from the part's own first vertex, so they are shifted past those already
    // in the mesh: with 100 there, index 2 becomes 102.
    const auto base = static_cast<uint32_t>(out.vertices.size());
    for (const MeshVertex& v : part.vertices) {
        const Vector3 p = Vector3(world * Vector4(v.position, 1));
        Vector3 n = normalMatrix * v.normal;
        const float len = glm::length(n);
        if (len > 0) n /= len;
        out.vertices.push_back({p, n, color});
    }
    // A mirroring transform turns the winding round: turned back, the front stays the front.
    const bool mirrored = glm::determinant(glm::mat3(world)) < 0;
    for (size_t i = 0; i + 2 < part.indices.size(); i += 3) {
        const uint32_t a = part.indices[i], b = part.indices[i + 1], c = part.indices[i + 2];
        out.indices.insert(out.indices.end(),
                           {base + a, base + (mirrored ? c : b), base + (mirrored ? b : c)});
    }
}
}  // namespace

void AppendWorldMesh(const MeshRenderer& r, Mesh& out, int detail) {
    const Matrix4 world = r.transform()->localToWorldMatrix();
    if (r.model) {
        // A model that does not resolve adds nothing; the primitive mesh is not used in its place.
        if (const Model* m = r.resolvedModel())
            for (const ModelPart& p : m->parts)
                AppendPart(PrimitiveMesh(p.mesh, detail), world * p.local,
                           PackColor(p.color.value_or(r.color)), out);
        return;
    }
    AppendPart(PrimitiveMesh(r.mesh, detail), world, PackColor(r.color), out);
}

float RoundRadius(const MeshRenderer& r) {
    float radius = 0;
    auto add = [&radius](PrimitiveType type, const Matrix4& world) {
        if (type != PrimitiveType::Sphere && type != PrimitiveType::Capsule &&
            type != PrimitiveType::Cylinder)
            return;
        const Mesh& mesh = PrimitiveMesh(type);
        radius = std::max(radius, WorldBounds(mesh.boundsMin, mesh.boundsMax, world).radius);
    };
    const Matrix4 world = r.transform()->localToWorldMatrix();
    if (!r.model) {
        add(r.mesh, world);
    } else if (const Model* m = r.resolvedModel()) {
        for (const ModelPart& p : m->parts) add(p.mesh, world * p.local);
    }
    return radius;
}

size_t SceneBatcher::batchedCount() const {
    size_t n = 0;
    for (const auto& [id, t] : tracked_) n += t.inBatch ? 1 : 0;
    return n;
}

namespace {
BatchKey KeyOf(const MeshRenderer& r) {
    // Rounding down keeps cells equal across zero: x = -1 falls in cell -1 and x = 1 in cell 0,
    // where a bare cast would put both in 0. Only the position counts, so a large mesh can reach
    // beyond its cell.
    const Vector3 p = r.transform()->position();
    return {r.gameObject()->layer(), r.castShadows,
            static_cast<int>(std::floor(p.x / SceneBatcher::kCellSize)),
            static_cast<int>(std::floor(p.z / SceneBatcher::kCellSize))};
}
}  // namespace

// Meant to run once a frame, since stillFrames counts calls.
void SceneBatcher::Update(std::vector<MeshRenderer*>& loose) {
    loose.clear();
    std::set<BatchKey> dirty;
    for (auto& [id, t] : tracked_) t.seen = false;
    const auto& visible = MeshRenderer::Visible();
    for (MeshRenderer* r : visible) {
        auto [it, added] = tracked_.try_emplace(Key(r));
        Tracked& t = it->second;
        t.seen = true;
        // Settling the pose first makes the next move show as a new version.
        r->transform()->localToWorldMatrix();
        const uint64_t pose = r->transform()->version();
        if (added) {
            // Objects present from the start are usually scenery: batch them at once.
            t = {pose, r->materialVersion(), KeyOf(*r), kFramesStillBeforeBatching, true, true};
            dirty.insert(t.key);
            continue;
        }
        const bool changed = pose != t.poseVersion || r->materialVersion() != t.materialVersion ||
                             r->gameObject()->layer() != t.key.layer ||
                             r->castShadows != t.key.castShadows;
        if (changed) {
            // The old key is marked before KeyOf replaces it below; otherwise the batch left
            // behind would go on showing the renderer at its old place.
            if (t.inBatch) dirty.insert(t.key);
            t.inBatch = false;
            t.stillFrames = 0;
            t.poseVersion = pose;
            t.materialVersion = r->materialVersion();
            t.key = KeyOf(*r);
        } else if (!t.inBatch && ++t.stillFrames >= kFramesStillBeforeBatching) {
            t.inBatch = true;
            dirty.insert(t.key);
        }
    }
    for (auto it = tracked_.begin(); it != tracked_.end();) {
        if (!it->second.seen) {
            // A renderer no longer visible must leave its batch too. Its record goes with it, so
            // on return it counts as new and is batched at once.
            if (it->second.inBatch) dirty.insert(it->second.key);
            it = tracked_.erase(it);
        } else {
            ++it;
        }
    }
    if (!dirty.empty()) {
        // All members of a dirty batch are gathered, not just the changed ones, because Rebuild
        // starts from an empty mesh.
        std::map<BatchKey, std::vector<MeshRenderer*>> members;
        for (MeshRenderer* r : visible) {
            const Tracked& t = tracked_[Key(r)];
            if (t.inBatch && dirty.count(t.key)) members[t.key].push_back(r);
        }
        // For a batch that lost its last member, members[key] creates an empty list, which makes
        // Rebuild erase it.
        for (const BatchKey& key : dirty) Rebuild(key, members[key]);
    }
    for (MeshRenderer* r : visible)
        if (!tracked_[Key(r)].inBatch) loose.push_back(r);
}

void SceneBatcher::Rebuild(const BatchKey& key, const std::vector<MeshRenderer*>& members) {
    if (members.empty()) {
        batches_.erase(key);
        return;
    }
    StaticBatch& b = batches_[key];
    b.key = key;
    b.mesh = {};
    b.coarser.clear();
    b.roundRadius = 0;
    for (const MeshRenderer* r : members) {
        AppendWorldMesh(*r, b.mesh);
        b.roundRadius = std::max(b.roundRadius, RoundRadius(*r));
    }
    b.mesh.ComputeBounds();
    if (b.roundRadius > 0) {
        b.coarser.resize(kPrimitiveDetails - 1);
        // Detail d is stored at d - 1, as AtDetail expects, since detail 0 is the main mesh.
        for (int d = 1; d < kPrimitiveDetails; ++d) {
            Mesh& coarse = b.coarser[static_cast<size_t>(d - 1)];
            for (const MeshRenderer* r : members) AppendWorldMesh(*r, coarse, d);
            coarse.boundsMin = b.mesh.boundsMin;
            coarse.boundsMax = b.mesh.boundsMax;
        }
    }
    // One counter serves all batches, so a batch erased and later made again under the same key
    // never repeats an old version.
    b.version = nextVersion_++;
}

}  // namespace engine
