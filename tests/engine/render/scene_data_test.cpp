// What content gives the renderer: primitive meshes, composite models, scene look settings and
// renderer fields, and what happens when they are broken.
#include "fixture.h"

#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model.h"
#include "engine/render/render_settings.h"
#include "engine/render/scene_batcher.h"
#include "engine/runtime/assets.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/json_value.h"

#include <nlohmann/json.hpp>

namespace testing_render {
namespace {

using engine::Vector3;

// Nothing here touches the engine, so this is a plain TEST without the fixture. The lamp test
// further down counts vertices against these same meshes.
TEST(PrimitiveMeshes, HaveTheMainstreamSizesAndClosedIndexLists) {
    struct Case {
        engine::PrimitiveType type;
        Vector3 min, max;
    };
    // The corners are in the mesh's own space, before any scale: a capsule or cylinder is 2 high
    // and 1 wide, and the plane is a flat 10 x 10 at height 0.
    const Case cases[] = {
        {engine::PrimitiveType::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {engine::PrimitiveType::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {engine::PrimitiveType::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {engine::PrimitiveType::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {engine::PrimitiveType::Plane, {-5, 0, -5}, {5, 0, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        const engine::Mesh& m = engine::PrimitiveMesh(c.type);
        ASSERT_FALSE(m.indices.empty());
        EXPECT_EQ(m.indices.size() % 3, 0u);
        // An index equal to the vertex count is already one past the end, hence strictly less.
        // ASSERT stops at the first bad one instead of reporting each.
        for (uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
        // A distance cannot be negative, so nearness to 0 holds all three axes of the corner at
        // once.
        EXPECT_NEAR(glm::distance(m.boundsMin, c.min), 0, 1e-4);
        EXPECT_NEAR(glm::distance(m.boundsMax, c.max), 0, 1e-4);
        for (const engine::MeshVertex& v : m.vertices) ASSERT_NEAR(glm::length(v.normal), 1, 1e-3);
    }
}

class SceneDataTest : public RenderTest {
  protected:
    void SetUp() override { StartHeadless(); }
};

// The first part names its own colour and the second does not, so one lamp shows both outcomes.
TEST_F(SceneDataTest, ModelPartsKeepTheirPoseAndColourOrTakeTheRenderers) {
    WriteFile("models/lamp.json", R"({"parts": [
        {"mesh": "Cylinder", "position": [0, 1, 0], "scale": [0.1, 1, 0.1], "color": "#202020"},
        {"mesh": "Sphere", "position": [0, 2.2, 0]}]})");
    LoadScene(
        R"([{"name": "Lamp", "components": [{"type": "MeshRenderer", "model": "lamp", "color": "#FFEE88"}]}])");
    auto* r = engine::GameObject::Find("Lamp")->GetComponent<engine::MeshRenderer>();
    const engine::Model* m = r->resolvedModel();
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->parts.size(), 2u);
    EXPECT_EQ(m->parts[0].mesh, engine::PrimitiveType::Cylinder);
    // glm matrices are indexed by column first: [3] is the translation and [1] its y, which is the
    // 2.2 given as the sphere's position.
    EXPECT_NEAR(m->parts[1].local[3][1], 2.2f, 1e-5);
    EXPECT_FALSE(m->parts[1].color.has_value());

    // It starts empty, so the vertices counted below are the lamp's alone.
    engine::Mesh world;
    engine::AppendWorldMesh(*r, world);
    const size_t cylinder = engine::PrimitiveMesh(engine::PrimitiveType::Cylinder).vertices.size();
    ASSERT_EQ(world.vertices.size(),
              cylinder + engine::PrimitiveMesh(engine::PrimitiveType::Sphere).vertices.size());
    // The first and last vertices stand for the two parts, which relies on parts being appended in
    // the order of the file: the cylinder in its own #202020, then the sphere in the renderer's
    // #FFEE88.
    EXPECT_EQ(world.vertices.front().color,
              engine::PackColor({0x20 / 255.0f, 0x20 / 255.0f, 0x20 / 255.0f, 1}));
    EXPECT_EQ(world.vertices.back().color, engine::PackColor({1, 0xEE / 255.0f, 0x88 / 255.0f, 1}));
    EXPECT_FALSE(engine->failure());
}

TEST_F(SceneDataTest, BrokenModelsFailTheRunWithTheFileAndPart) {
    struct Case {
        const char* file;     // null: no file at all
        const char* message;  // part of the failure text
    };
    // Parts are counted from 0, so the unknown mesh in second place is reported as "part 1". The
    // last text breaks off in the middle of the JSON, where only the file's name can be expected.
    const Case cases[] = {
        {nullptr, "model 'broken'"},
        {R"({"parts": 3})", "a model needs a \"parts\" list"},
        {R"({"parts": [{"mesh": "Box"}, {"mesh": "Teapot"}]})", "part 1"},
        {R"({"parts": [{"color": "red"}]})", "part 0"},
        {R"({"parts": [)", "broken.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Clears what the previous case wrote. Removing a file that is not there is no error, so
        // the first case passes through here too.
        std::filesystem::remove(content / "models" / "broken.json");
        if (c.file) WriteFile("models/broken.json", c.file);
        // Each case gets a new engine, so the failure read below comes from this case's file and
        // not from an earlier one.
        engine.reset();
        StartHeadless();
        LoadScene(
            R"([{"name": "Thing", "components": [{"type": "MeshRenderer", "model": "broken"}]}])");
        // Must be an ASSERT: the next line dereferences the failure text.
        ASSERT_TRUE(engine->failure());
        EXPECT_NE(engine->failure()->find(c.message), std::string::npos) << *engine->failure();
        EXPECT_EQ(engine::GameObject::Find("Thing")
                      ->GetComponent<engine::MeshRenderer>()
                      ->resolvedModel(),
                  nullptr);
        Frames(1);  // drawing goes on without the broken model
    }
}

TEST_F(SceneDataTest, RenderersReadTheirFieldsFromScenes) {
    LoadScene(R"([{"name": "Ball", "layer": 8, "components": [
        {"type": "MeshRenderer", "mesh": "Sphere", "color": "#FF000080", "castShadows": false}]}])");
    auto* r = engine::GameObject::Find("Ball")->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(r->mesh, engine::PrimitiveType::Sphere);
    // The fourth pair of digits is the alpha: 0x80 is 128, about 0.5.
    EXPECT_NEAR(r->color.a, 128 / 255.0f, 1e-6);
    EXPECT_FALSE(r->castShadows);
    // Compares the whole list, so an extra or repeated renderer would fail as well.
    EXPECT_EQ(engine::MeshRenderer::Visible(), std::vector<engine::MeshRenderer*>{r});
    r->SetEnabled(false);
    EXPECT_TRUE(engine::MeshRenderer::Visible().empty());
}

TEST(RenderSettings, SceneSettingsWithDefaultsForWhatIsMissingOrWrong) {
    // The text must be well-formed JSON, as the parser throws otherwise. These cases are about
    // missing or unsuitable values, not broken syntax.
    auto parse = [](const char* json) {
        return engine::RenderSettings::FromScene(
            engine::ValueFromJson(nlohmann::json::parse(json)));
    };
    // Fallbacks are compared with a default-made object, so changing a default needs no edit here.
    const engine::RenderSettings defaults;
    const engine::RenderSettings none = parse("{}");
    EXPECT_FALSE(none.fog);
    EXPECT_EQ(none.ambient, defaults.ambient);

    // Fog given without "enabled" counts as on, a colour of three numbers gets alpha 1, and a sky
    // naming only its top keeps the default horizon.
    const engine::RenderSettings full =
        parse(R"({"ambient": "#336699", "fog": {"color": [1, 0, 0], "start": 5, "end": 50},
                                                  "sky": {"top": "#000000"}})");
    EXPECT_TRUE(full.fog);
    EXPECT_EQ(full.fogColor, engine::Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(full.fogStart, 5);
    EXPECT_FLOAT_EQ(full.fogEnd, 50);
    EXPECT_EQ(full.skyTop, engine::Color::Black());
    EXPECT_EQ(full.skyHorizon, defaults.skyHorizon);
    EXPECT_NEAR(full.ambient.b, 0x99 / 255.0f, 1e-6);

    // Each bad value falls back by itself: the unreadable ambient and the text for "start" take
    // their defaults, while "enabled" beside them is still obeyed.
    const engine::RenderSettings wrong =
        parse(R"({"ambient": "blue", "fog": {"enabled": false, "start": "near"}})");
    EXPECT_EQ(wrong.ambient, defaults.ambient);
    EXPECT_FALSE(wrong.fog);
    EXPECT_FLOAT_EQ(wrong.fogStart, defaults.fogStart);
}

}  // namespace
}  // namespace testing_render
