// Static batching: scenery is merged per layer, shadow casting and ground cell, movers are drawn on
// their own until they have been still for a while, and batches rebuild when a member changes or
// goes.
#include "fixture.h"

#include "engine/render/mesh_renderer.h"
#include "engine/render/scene_batcher.h"
#include "engine/runtime/game_object.h"

#include <algorithm>
#include <cmath>

namespace testing_render {
namespace {

using engine::GameObject;
using engine::MeshRenderer;
using engine::SceneBatcher;

class BatcherTest : public RenderTest {
  protected:
    void SetUp() override {
        StartHeadless();
        LoadScene(R"([
            {"name": "A", "components": [{"type": "MeshRenderer"}]},
            {"name": "B", "position": [3, 0, 0], "components": [{"type": "MeshRenderer", "mesh": "Sphere"}]},
            {"name": "C", "layer": 8, "components": [{"type": "MeshRenderer"}]},
            {"name": "D", "components": [{"type": "MeshRenderer", "castShadows": false}]},
            {"name": "Parent", "children": [{"name": "Child", "components": [{"type": "MeshRenderer"}]}]},
            {"name": "Far", "position": [50, 0, -1], "components": [{"type": "MeshRenderer"}]}])");
    }
    void Update(int frames = 1) {
        for (int i = 0; i < frames; ++i) batcher.Update(loose);
    }
    bool IsLoose(const char* name) const {
        auto* r = GameObject::Find(name)->GetComponent<MeshRenderer>();
        return std::find(loose.begin(), loose.end(), r) != loose.end();
    }
    size_t BatchVertices(int layer, bool shadows) const {
        auto it = batcher.batches().find({layer, shadows});
        return it == batcher.batches().end() ? 0 : it->second.mesh.vertices.size();
    }
    SceneBatcher batcher;
    std::vector<MeshRenderer*> loose;
};

TEST_F(BatcherTest, SceneryIsMergedPerLayerShadowCastingAndCell) {
    Update();
    EXPECT_TRUE(loose.empty());
    EXPECT_EQ(batcher.batches().size(), 4u);
    // Far along the ground, another cell: cameras that cannot see it skip its batch.
    const int cell = static_cast<int>(50 / SceneBatcher::kCellSize);
    ASSERT_EQ(batcher.batches().count({0, true, cell, -1}), 1u);
    EXPECT_EQ(batcher.batches().at({0, true, cell, -1}).mesh.vertices.size(),
              engine::PrimitiveMesh(engine::PrimitiveType::Box).vertices.size());
    const size_t box = engine::PrimitiveMesh(engine::PrimitiveType::Box).vertices.size();
    const size_t sphere = engine::PrimitiveMesh(engine::PrimitiveType::Sphere).vertices.size();
    EXPECT_EQ(BatchVertices(0, true), 2 * box + sphere);  // A, B and the child
    EXPECT_EQ(BatchVertices(8, true), box);
    EXPECT_EQ(BatchVertices(0, false), box);
    // Batched vertices are in world space.
    const auto& layer0 = batcher.batches().at({0, true}).mesh;
    EXPECT_NEAR(layer0.boundsMax.x, 3.5f, 1e-4);
}

// A batch with round parts is baked at each detail too, for when it is far away; the box, the same
// at every detail, is baked once; the radius that picks the detail is the largest round part's.
TEST_F(BatcherTest, RoundPartsAreAlsoBakedCoarser) {
    Update();
    using engine::PrimitiveMesh;
    using engine::PrimitiveType;
    const engine::StaticBatch& mixed = batcher.batches().at({0, true});
    ASSERT_EQ(mixed.coarser.size(), static_cast<size_t>(engine::kPrimitiveDetails - 1));
    const size_t boxes = 2 * PrimitiveMesh(PrimitiveType::Box).indices.size();
    for (int d = 1; d < engine::kPrimitiveDetails; ++d) {
        EXPECT_EQ(mixed.AtDetail(d).indices.size(), boxes + PrimitiveMesh(PrimitiveType::Sphere, d).indices.size());
        EXPECT_LT(mixed.AtDetail(d).indices.size(), mixed.AtDetail(d - 1).indices.size());
    }
    // The sphere round the sphere's bounding box, as the parts drawn on their own are measured.
    EXPECT_NEAR(mixed.roundRadius, std::sqrt(3.0f) / 2, 1e-4);
    const engine::StaticBatch& boxOnly = batcher.batches().at({8, true});
    EXPECT_TRUE(boxOnly.coarser.empty());
    EXPECT_EQ(boxOnly.roundRadius, 0);
    EXPECT_EQ(&boxOnly.AtDetail(2), &boxOnly.mesh);
}

TEST_F(BatcherTest, MoversLeaveTheirBatchAndComeBackOnceStill) {
    Update();
    const uint64_t version = batcher.batches().at({0, true}).version;
    GameObject::Find("A")->transform()->SetPosition({0, 1, 0});
    Update();
    EXPECT_TRUE(IsLoose("A"));
    EXPECT_NE(batcher.batches().at({0, true}).version, version);
    const uint64_t without = batcher.batches().at({0, true}).version;
    // Moving every frame keeps it loose without rebuilding the batch again.
    for (int i = 0; i < 40; ++i) {
        GameObject::Find("A")->transform()->SetPosition({0, 1.1f + i * 0.1f, 0});
        Update();
        ASSERT_TRUE(IsLoose("A"));
    }
    EXPECT_EQ(batcher.batches().at({0, true}).version, without);
    Update(SceneBatcher::kFramesStillBeforeBatching - 1);
    EXPECT_TRUE(IsLoose("A"));
    Update();
    EXPECT_FALSE(IsLoose("A"));
    EXPECT_NE(batcher.batches().at({0, true}).version, without);
}

TEST_F(BatcherTest, ChangesThatRebuildABatch) {
    Update();
    // A moving parent moves its child out of the batch.
    GameObject::Find("Parent")->transform()->SetPosition({0, 0, 5});
    Update();
    EXPECT_TRUE(IsLoose("Child"));
    // A new colour counts as a change.
    GameObject::Find("B")->GetComponent<MeshRenderer>()->SetColor({1, 0, 0, 1});
    Update();
    EXPECT_TRUE(IsLoose("B"));
    // A disabled renderer leaves; the last member of a batch takes the batch with it.
    GameObject::Find("C")->GetComponent<MeshRenderer>()->SetEnabled(false);
    GameObject::Find("D")->SetActive(false);
    Update();
    EXPECT_EQ(batcher.batches().count({8, true}), 0u);
    EXPECT_EQ(batcher.batches().count({0, false}), 0u);
    // A new layer moves it to another batch.
    GameObject::Find("A")->SetLayer(8);
    Update(SceneBatcher::kFramesStillBeforeBatching + 1);
    EXPECT_EQ(BatchVertices(8, true),
              engine::PrimitiveMesh(engine::PrimitiveType::Box).vertices.size());
}

}  // namespace
}  // namespace testing_render
