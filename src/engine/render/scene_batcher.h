#pragma once
// Keeps draw calls and vertex work small on a software rasteriser: renderers that stay still are
// merged into world-space meshes, one per layer, shadow casting and square cell of the ground (so
// a camera skips the cells it cannot see); a renderer that moves or changes leaves its batch and
// is drawn on its own until it has been still for a while. Pure CPU; the GL side uploads batches
// whose version moved.
#include "engine/render/mesh.h"
#include "engine/runtime/object.h"

#include <compare>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

namespace engine {

class MeshRenderer;

struct BatchKey {
    int layer = 0;
    bool castShadows = true;
    int cellX = 0, cellZ = 0;
    friend auto operator<=>(const BatchKey&, const BatchKey&) = default;
};

struct StaticBatch {
    BatchKey key;
    Mesh mesh;  // every part at its finest
    // The same with the round parts coarser (details 1 and up), for a batch far from the camera;
    // empty when the batch has no round part.
    std::vector<Mesh> coarser;
    float roundRadius = 0;  // the largest bounding radius of its round parts, in metres
    uint64_t version = 0;
    const Mesh& AtDetail(int detail) const {
        return detail <= 0 || coarser.empty() ? mesh : coarser[static_cast<size_t>(detail - 1)];
    }
};

class SceneBatcher {
  public:
    static constexpr int kFramesStillBeforeBatching = 30;
    static constexpr float kCellSize = 24;  // metres

    // Brings batches up to date with the visible renderers; fills `loose` with those drawn alone.
    void Update(std::vector<MeshRenderer*>& loose);
    const std::map<BatchKey, StaticBatch>& batches() const { return batches_; }
    size_t batchedCount() const;

  private:
    struct Tracked {
        uint64_t poseVersion = 0;
        uint64_t materialVersion = 0;
        BatchKey key;
        int stillFrames = 0;
        bool inBatch = false;
        bool seen = false;
    };
    void Rebuild(const BatchKey& key, const std::vector<MeshRenderer*>& members);

    std::unordered_map<uint64_t, Tracked> tracked_;  // by object id
    std::map<BatchKey, StaticBatch> batches_;
    uint64_t nextVersion_ = 1;
};

// Appends a renderer's triangles in world space with its colours baked in, its round parts at
// `detail`.
void AppendWorldMesh(const MeshRenderer& renderer, Mesh& out, int detail = 0);
// The largest bounding radius in the world of the renderer's round parts (sphere, capsule,
// cylinder); 0 when it has none.
float RoundRadius(const MeshRenderer& renderer);

}  // namespace engine
