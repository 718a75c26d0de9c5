// Agents on a navmesh built from walkable colliders: going round obstacles, arriving, stopping
// and resuming, destinations off the mesh, and a navmesh that follows the level's geometry.
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/navigation.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/scene_manager.h"
#include "engine/runtime/transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

using engine::GameObject;
using engine::NavMeshAgent;
using engine::Vector3;

namespace {

// Each test runs its own engine, with physics and navigation modules, over a fresh temporary
// content directory. The tests build a level from box colliders, put agents in it and let time
// pass through RunFrame, mostly by way of RunUntil. Arrival shows as hasPath() turning false, so
// the tests wait on that and then check the position.
class NavTest : public ::testing::Test {
  protected:
    NavTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "nav-test-XXXXXX").string();
        // mkdtemp replaces the six X's in place, so it needs the string's writable buffer, and
        // afterwards pattern holds the name of the real directory. On failure it returns null and
        // the process ends, as no test has a place to run.
        if (!mkdtemp(pattern.data())) std::abort();
        content = pattern;
        engine = std::make_unique<engine::Engine>(engine::EngineConfig{.contentDir = content});
        engine->AddModule(std::make_unique<engine::PhysicsWorld>());
        auto nav = std::make_unique<engine::Navigation>();
        // The plain pointer is taken before the move, because the engine owns the module from then
        // on. It is good only while the engine lives.
        navigation = nav.get();
        engine->AddModule(std::move(nav));
    }
    ~NavTest() override {
        // The engine goes first, so that no module is still running when its content directory is
        // deleted. The error_code overload keeps a failed removal from throwing out of the
        // destructor.
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(content, ec);
    }
    // The size is the full extent around the center: a center at y = -0.5 with height 1 puts the
    // top at y = 0. Obstacles are walkable blocks too unless the caller passes false, which is how
    // they come to shape the navmesh.
    GameObject* Block(const std::string& name, Vector3 center, Vector3 size, bool walkable = true) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(center);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->size = size;
        box->walkable = walkable;
        return go;
    }
    // The floor's top is at y = 0 and it reaches from -15 to 15 in x and z.
    GameObject* Ground() { return Block("ground", {0, -0.5f, 0}, {30, 1, 30}); }
    NavMeshAgent* Walker(Vector3 at) {
        GameObject* go = GameObject::Create("walker");
        go->transform()->SetPosition(at);
        return go->AddComponent<NavMeshAgent>();
    }
    // Runs frames until `done` or `seconds` of game time; returns the frames run.
    int RunUntil(float seconds, const std::function<bool()>& done,
                 const std::function<void()>& each = {}) {
        // Game time is counted at 60 frames a second, so 1.5 s is 90 frames.
        const int limit = static_cast<int>(seconds * 60);
        for (int i = 0; i < limit; ++i) {
            engine->RunFrame();
            // The sampling callback runs before the end test, so the frame of arrival is sampled
            // too.
            if (each) each();
            if (done()) return i + 1;
        }
        // A timeout is not a failure here. Callers check the agent's state afterwards to tell it
        // from an arrival.
        return limit;
    }
    // Distance on the ground plane only. The agent's height may differ a little from the floor's,
    // and is checked apart with a wider tolerance.
    static float Flat(Vector3 a, Vector3 b) {
        return glm::distance(Vector3(a.x, 0, a.z), Vector3(b.x, 0, b.z));
    }

    std::filesystem::path content;
    std::unique_ptr<engine::Engine> engine;
    engine::Navigation* navigation = nullptr;
};

TEST_F(NavTest, AgentGoesRoundAnObstacleAndEndsAtItsDestination) {
    Ground();
    // The wall covers x from -5 to 5 and z from -0.5 to 0.5, so the straight line from z = -5 to z
    // = 5 runs through its middle.
    Block("wall", {0, 1, 0}, {10, 2, 1});  // between start and goal
    NavMeshAgent* agent = Walker({0, 0, -5});
    const Vector3 goal{0, 0, 5};
    agent->SetDestination(goal);
    float widest = 0;
    bool throughWall = false;
    const int frames = RunUntil(
        10, [&] { return !agent->hasPath(); },
        [&] {
            const Vector3 p = agent->transform()->position();
            widest = std::max(widest, std::abs(p.x));
            // At 3.5 m/s a frame moves the agent about 0.06 m, so it can't cross the 1 m thick
            // wall between two samples.
            throughWall = throughWall || (std::abs(p.x) < 5 && std::abs(p.z) < 0.5f);
        });
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_FALSE(throughWall);
    EXPECT_GT(widest, 5.0f);
    EXPECT_LT(Flat(agent->transform()->position(), goal), 0.05f);  // at it, not half a metre short
    EXPECT_NEAR(agent->transform()->position().y, 0, 0.25f);
    EXPECT_EQ(agent->remainingDistance(), 0);
    EXPECT_EQ(agent->velocity(), Vector3(0, 0, 0));
    // About 15 m of path at 3.5 m/s.
    EXPECT_GT(frames, 4 * 60);
    // 15 m at 3.5 m/s takes about 4.3 s, or 257 frames. The upper bound leaves time for speeding
    // up and slowing down, and lies below the 600 frame limit, so a timeout fails here.
    EXPECT_LT(frames, 7 * 60);
    // At rest it stays there.
    const Vector3 rest = agent->transform()->position();
    // A condition that is never true runs the whole time, here 60 frames.
    RunUntil(1, [] { return false; });
    EXPECT_LT(glm::distance(agent->transform()->position(), rest), 1e-4f);
}

TEST_F(NavTest, StopsWhenToldAndResumesTowardTheSameDestination) {
    Ground();
    NavMeshAgent* agent = Walker({-10, 0, 0});
    // At 10 m/s² the agent reaches 3.5 m/s in 0.35 s, so it is at full speed well before the check
    // at 1.5 s.
    agent->acceleration = 10;
    const Vector3 goal{10, 0, 0};
    agent->SetDestination(goal);
    RunUntil(1.5f, [] { return false; });
    EXPECT_NEAR(agent->velocity().x, agent->speed, 0.2f);
    agent->Stop();
    EXPECT_TRUE(agent->isStopped());
    // 3.5 m/s at 10 m/s² comes to rest in 0.35 s.
    RunUntil(0.5f, [] { return false; });
    EXPECT_LT(glm::length(agent->velocity()), 0.05f);
    const Vector3 held = agent->transform()->position();
    RunUntil(1, [] { return false; });
    EXPECT_LT(glm::distance(agent->transform()->position(), held), 0.01f);
    // Stopping keeps the route: some 5 m of the 20 m are walked by now, so the rest must still be
    // counted. On arrival this would be 0.
    EXPECT_GT(agent->remainingDistance(), 5.0f);

    agent->Resume();
    RunUntil(10, [&] { return !agent->hasPath(); });
    EXPECT_LT(Flat(agent->transform()->position(), goal), 0.05f);
}

TEST_F(NavTest, DestinationsOffTheMeshAndStoppingDistances) {
    Ground();
    struct Case {
        const char* what;
        Vector3 destination;
        float stoppingDistance;
        Vector3 expected;  // where the agent ends
        float tolerance;
    };
    // A destination off the mesh ends at the closest place on it: z = 40 comes back to the floor's
    // edge, and y = 10 drops to the floor. A stopping distance of 2 before z = 10 gives z = 8.
    const Case cases[] = {
        // The mesh ends about an agent radius (rounded up to whole cells) inside the edge at z
        // = 15.
        {"beyond the edge", {0, 0, 40}, 0, {0, 0, 14.3f}, 0.35f},
        {"high above", {3, 10, 3}, 0, {3, 0, 3}, 0.1f},
        {"stopping distance", {0, 0, 10}, 2, {0, 0, 8}, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavMeshAgent* agent = Walker({0, 0, 0});
        agent->stoppingDistance = c.stoppingDistance;
        agent->SetDestination(c.destination);
        RunUntil(20, [&] { return !agent->hasPath(); });
        // RunUntil also returns on a timeout, so arrival is checked on its own.
        EXPECT_FALSE(agent->hasPath());
        EXPECT_LT(Flat(agent->transform()->position(), c.expected), c.tolerance);
        EXPECT_EQ(agent->velocity(), Vector3(0, 0, 0));
        engine::Destroy(agent->gameObject());
        // Destruction takes effect by the end of a frame. This one clears the agent away before
        // the next case puts another at the same spot.
        engine->RunFrame();
    }
}

TEST_F(NavTest, DisabledAgentsHoldStillAndUpdateRotationTurnsTheBody) {
    Ground();
    NavMeshAgent* turner = Walker({-5, 0, -10});
    NavMeshAgent* fixed = Walker({5, 0, -10});
    fixed->updateRotation = false;
    turner->SetDestination({-5, 0, 10});
    fixed->SetDestination({5, 0, 10});
    // Both start out facing +x while their way leads along +z, so the forward vector shows which
    // of them was turned.
    turner->transform()->SetRotation(engine::Quat::Euler(0, 90, 0));
    fixed->transform()->SetRotation(engine::Quat::Euler(0, 90, 0));
    RunUntil(2, [] { return false; });
    EXPECT_GT(turner->transform()->forward().z, 0.99f);  // facing its way
    EXPECT_GT(fixed->transform()->forward().x, 0.99f);   // left as it was
    EXPECT_GT(fixed->transform()->position().z, -5.0f);  // though it walks

    fixed->SetEnabled(false);
    const Vector3 held = fixed->transform()->position();
    RunUntil(1, [] { return false; });
    // Exact equality: a disabled agent's transform must not be written at all.
    EXPECT_EQ(fixed->transform()->position(), held);
    EXPECT_FALSE(fixed->isOnNavMesh());
    fixed->SetEnabled(true);  // walks on to the destination it kept
    RunUntil(10, [&] { return !fixed->hasPath(); });
    EXPECT_LT(Flat(fixed->transform()->position(), {5, 0, 10}), 0.05f);
}

TEST_F(NavTest, NavmeshFollowsLevelGeometryAddedLaterButNotOtherColliders) {
    NavMeshAgent* agent = Walker({0, 0, 0});
    agent->SetDestination({0, 0, 5});
    // With no floor the agent can't move, but it must keep its destination, since none is set
    // again once the ground appears.
    RunUntil(0.2f, [] { return false; });
    EXPECT_FALSE(agent->isOnNavMesh());  // nothing walkable yet
    EXPECT_FALSE(navigation->mesh().built());

    Ground();  // a level object instantiated later
    RunUntil(3, [&] { return !agent->hasPath(); });
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_LT(Flat(agent->transform()->position(), {0, 0, 5}), 0.05f);
    const uint64_t builds = navigation->buildCount();

    // A person's collider coming and going is not walkable geometry: no rebuild.
    GameObject* person = Block("person", {3, 1, 3}, {0.5f, 2, 0.5f}, false);
    // Six frames after the person appears, and six more after it goes, let navigation react to
    // each change before the count is compared.
    RunUntil(0.1f, [] { return false; });
    person->SetActive(false);
    RunUntil(0.1f, [] { return false; });
    EXPECT_EQ(navigation->buildCount(), builds);

    // A new obstacle is: the agent now walks round it.
    Block("crate", {0, 1, 0}, {8, 2, 1});
    agent->SetDestination({0, 0, -5});
    float widest = 0;
    RunUntil(
        8, [&] { return !agent->hasPath(); },
        [&] { widest = std::max(widest, std::abs(agent->transform()->position().x)); });
    // Exactly one more build: the crate must not cause a rebuild on every frame of the walk. It
    // reaches to x = 4 on either side, so the way round it has to go wider than that.
    EXPECT_EQ(navigation->buildCount(), builds + 1);
    EXPECT_GT(widest, 4.0f);
    EXPECT_LT(Flat(agent->transform()->position(), {0, 0, -5}), 0.05f);
}

TEST_F(NavTest, WarpAndMovingTheTransformByHandPutTheAgentThere) {
    Ground();
    NavMeshAgent* agent = Walker({0, 0, 0});
    // A frame has to pass before Warp, so that navigation can build a mesh from the new floor.
    engine->RunFrame();
    EXPECT_TRUE(agent->Warp({5, 3, 5}));  // onto the floor below
    EXPECT_LT(glm::distance(agent->transform()->position(), Vector3(5, 0, 5)), 0.25f);
    EXPECT_FALSE(agent->Warp({100, 0, 100}));  // nowhere near the mesh

    // The path must start from the position set by hand, not from where Warp left the agent.
    agent->transform()->SetPosition({-5, 0, -5});
    agent->SetDestination({-5, 0, 0});
    RunUntil(5, [&] { return !agent->hasPath(); });
    EXPECT_LT(Flat(agent->transform()->position(), {-5, 0, 0}), 0.05f);
}

TEST_F(NavTest, EachLoadedSceneGetsTheNavmeshOfItsOwnFloors) {
    auto write = [&](const char* file, const char* text) {
        std::filesystem::create_directories(content / "scenes");
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before a scene is loaded from it.
        std::ofstream(content / "scenes" / file) << text;
    };
    write("a.json", R"({"name": "A", "objects": [
        {"name": "Street", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [30, 1, 30], "walkable": true}]},
        {"name": "Walker", "components": [{"type": "NavMeshAgent", "speed": 5}]}]})");
    // This yard covers x from 95 to 105 and z from -5 to 5, far from the street of the first
    // scene, so a navmesh left over from there would hold no floor under this walker.
    write("b.json", R"({"name": "B", "objects": [
        {"name": "Yard", "position": [100, -0.5, 0], "components": [{"type": "BoxCollider", "size": [10, 1, 10], "walkable": true}]},
        {"name": "Walker", "position": [100, 0, 0], "components": [{"type": "NavMeshAgent"}]}]})");
    engine->scenes().LoadFileNow(content / "scenes/a.json");
    auto* agent = GameObject::Find("Walker")->GetComponent<NavMeshAgent>();
    EXPECT_EQ(agent->speed, 5);
    agent->SetDestination({0, 0, 10});
    RunUntil(5, [&] { return !agent->hasPath(); });
    EXPECT_LT(Flat(agent->transform()->position(), {0, 0, 10}), 0.05f);

    engine->scenes().LoadFileNow(content / "scenes/b.json");
    // Both scenes have a "Walker", and the old pointer belongs to the first scene's, so it is
    // looked up again.
    agent = GameObject::Find("Walker")->GetComponent<NavMeshAgent>();
    agent->SetDestination({0, 0, 10});  // on the old street: the nearest point of the yard instead
    RunUntil(5, [&] { return !agent->hasPath(); });
    EXPECT_TRUE(agent->isOnNavMesh());
    // The yard's corner nearest to (0, 0, 10) is (95, 5). The mesh ends about half a metre inside
    // both edges, which gives (95.5, 4.5).
    EXPECT_NEAR(agent->transform()->position().x, 95.5f, 0.4f);
    EXPECT_NEAR(agent->transform()->position().z, 4.5f, 0.4f);
}

}  // namespace
