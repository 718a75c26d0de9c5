// The tracer of a shot that decided nothing, from its content template: it flies straight ahead
// on game time, is gone 2.5 s later in open air, and at once when it reaches a volume named
// "Trigger".
#include "../mission_records.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/prefs.h"
#include "engine/runtime/assets.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/scene_manager.h"
#include "engine/runtime/statics.h"
#include "engine/runtime/time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

using engine::GameObject;
using engine::Vector3;

// Flies the real tracer template through an otherwise empty scene and checks its speed, its
// lifetime and what stops it. The constructor writes a throwaway content folder with the template,
// a build list and one scene, and this must be complete before the engine is created on it. Fire
// spawns a tracer, Volume puts an obstacle ahead, and Seconds steps the engine at 60 frames a
// second. The tests then look the tracer up by name, where null means it is gone.
const std::filesystem::path kTracerTemplate =
    std::filesystem::path(KESTRUNE_TESTS_DIR) / "../content/prefabs/bullets/tracer_round.json";
constexpr const char* kTracerClone = "Tracer Round(Clone)";

class TracerTest : public ::testing::Test {
  protected:
    TracerTest() {
        // mkdtemp writes the final name over the X characters in place, so the string must be
        // writable and is read back as the content path afterwards.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tracer-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        game_tests::LinkMissionRecords(pattern);
        content = pattern;
        std::filesystem::create_directories(content / "prefabs");
        std::filesystem::create_directories(content / "scenes");
        std::filesystem::copy_file(kTracerTemplate, content / "prefabs/tracer_round.json");
        std::ofstream(content / "scenes/build_list.json")
            << R"({"scenes": [{"name": "Range", "file": "range.json"}]})";
        std::ofstream(content / "scenes/range.json") << R"({"name": "Range", "objects": []})";
        // Preferences and static fields outlive a single engine, so they are cleared before the
        // new one can read values left by an earlier test.
        engine::PrefsStore::ResetToInMemory();
        engine::StaticFields::Instance().ResetAll();
        engine = std::make_unique<engine::Engine>(engine::EngineConfig{.contentDir = content});
        engine->AddModule(std::make_unique<engine::PhysicsWorld>());
        engine->scenes().LoadNow(0);
    }
    ~TracerTest() override {
        // The engine goes before the folder it was running on. The error_code overload below keeps
        // a failed removal from throwing out of the destructor.
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(content, ec);
    }

    GameObject* Fire(Vector3 from, float yaw = 0) {
        return engine::Instantiate(engine::PrefabRef("tracer_round"), from,
                                   engine::Quat::Euler(0, yaw, 0));
    }
    // A still volume across the line of fire, `distance` units ahead of the origin.
    void Volume(const std::string& name, float distance) {
        GameObject* volume = GameObject::Create(name);
        volume->transform()->SetPosition({0, 0, distance});
        auto* box = volume->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = {4, 4, 0.5f};
        engine::Physics::SyncTransforms();
    }
    void Seconds(double s) {
        // Adding 0.5 before the cast rounds to the nearest frame, so 1.4 s gives 84 frames even if
        // the product falls a hair short.
        for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) engine->RunFrame();
    }
    static GameObject* Tracer() { return GameObject::Find(kTracerClone); }

    std::filesystem::path content;
    std::unique_ptr<engine::Engine> engine;
};

// A yaw of 90 degrees turns forward onto +x, so one second at 15 units a second takes x from 1 to
// 16 and leaves y and z alone.
TEST_F(TracerTest, FliesAlongItsOwnForwardAndIsGoneAfterTwoAndAHalfSeconds) {
    Fire({1, 2, 3}, 90);
    Seconds(1);
    ASSERT_NE(Tracer(), nullptr);
    const Vector3 at = Tracer()->transform()->position();
    EXPECT_NEAR(at.x, 1 + 15, 0.3f);
    EXPECT_NEAR(at.y, 2, 1e-3f);
    EXPECT_NEAR(at.z, 3, 1e-3f);
    Seconds(1.4);
    EXPECT_NE(Tracer(), nullptr) << "still flying at 2.4 s";
    Seconds(0.15);
    EXPECT_EQ(Tracer(), nullptr) << "gone by 2.55 s";
}

TEST_F(TracerTest, MovesOnGameTime) {
    engine::Time::SetTimeScale(0.5f);
    Fire({0, 0, 0});
    Seconds(1);
    ASSERT_NE(Tracer(), nullptr);
    // One real second at half speed is 0.5 s of game time, and 15 * 0.5 = 7.5.
    EXPECT_NEAR(Tracer()->transform()->position().z, 7.5f, 0.15f);
    // Its removal waits on game time too: 2.5 s of it take 5 real seconds.
    Seconds(3);
    EXPECT_NE(Tracer(), nullptr);
    Seconds(1.1);
    EXPECT_EQ(Tracer(), nullptr);
}

TEST_F(TracerTest, OnlyAVolumeNamedTriggerStopsIt) {
    struct Case {
        const char* volume;
        bool stops;
    };
    // The lower-case row shows that the name is matched with regard to case.
    for (const Case c : {Case{"Trigger", true}, Case{"Fail Cube", false}, Case{"trigger", false}}) {
        SCOPED_TRACE(c.volume);
        // Starts each case from the empty scene, so that the previous volume, or a tracer that
        // flew past it, plays no part.
        engine->scenes().LoadNow(0);
        Volume(c.volume, 6);
        Fire({0, 0, 0});
        Seconds(0.3);
        ASSERT_NE(Tracer(), nullptr) << "short of the volume at 4.5 units";
        Seconds(0.2);  // through it at 7.5 units
        EXPECT_EQ(Tracer() == nullptr, c.stops);
    }
}

}  // namespace
