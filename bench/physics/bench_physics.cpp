// Costs of the physics and navigation modules on mission-sized scenes: one ray among many
// colliders, one physics step, one crowd update, one navmesh build.
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/navigation.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/transform.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <random>

using engine::GameObject;
using engine::Vector3;

namespace {

struct World {
    World() {
        engine = std::make_unique<engine::Engine>(
            engine::EngineConfig{.contentDir = std::filesystem::temp_directory_path()});
        auto p = std::make_unique<engine::PhysicsWorld>();
        physics = p.get();
        engine->AddModule(std::move(p));
        auto n = std::make_unique<engine::Navigation>();
        nav = n.get();
        engine->AddModule(std::move(n));
    }
    GameObject* Box(Vector3 at, Vector3 size, bool walkable = true) {
        GameObject* go = GameObject::Create("box");
        go->transform()->SetPosition(at);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->size = size;
        box->walkable = walkable;
        return go;
    }
    // A 100 x 100 m street with `n` boxes (houses, stalls, cars) standing on it.
    void Street(int n, std::mt19937& rng, float extent = 50) {
        Box({0, -0.5f, 0}, {extent * 2, 1, extent * 2});
        std::uniform_real_distribution<float> pos(-extent + 3, extent - 3), size(0.5f, 4);
        for (int i = 0; i < n; ++i) {
            const float h = size(rng);
            Box({pos(rng), h * 0.5f, pos(rng)}, {size(rng), h, size(rng)});
        }
    }
    std::unique_ptr<engine::Engine> engine;
    engine::PhysicsWorld* physics = nullptr;
    engine::Navigation* nav = nullptr;
};

// One ray at head height across a street of n colliders; the street grows with n so that the
// density (and so the distance to the first hit) stays that of a mission scene.
void BM_Raycast(benchmark::State& state) {
    World w;
    std::mt19937 rng(7);
    const int n = static_cast<int>(state.range(0));
    const float extent = 50 * std::sqrt(static_cast<float>(n) / 200);
    w.Street(n - 1, rng, extent);
    std::uniform_real_distribution<float> pos(-extent, extent), angle(0, 6.2831853f);
    std::vector<std::pair<Vector3, Vector3>> rays(1024);
    for (auto& r : rays)
        r = {Vector3(pos(rng), 1.6f, pos(rng)),
             Vector3(std::cos(angle(rng)), -0.02f, std::sin(angle(rng)))};
    // As in a running game, the broadphase has settled over some steps.
    for (int i = 0; i < 10; ++i) w.physics->FixedStep(0.02f);
    engine::RaycastHit hit;
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        const auto& r = rays[i++ & 1023];
        hits += engine::Physics::Raycast(r.first, r.second, 300, hit);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit%"] = 100.0 * static_cast<double>(hits) /
                             static_cast<double>(std::max<int64_t>(state.iterations(), 1));
}
BENCHMARK(BM_Raycast)->Arg(100)->Arg(1000)->Arg(10000);

// One fixed step of 200 colliders with 20 moving bodies: 10 kinematic walkers moved by their
// transforms and 10 dynamic crates pushed about.
void BM_PhysicsStep(benchmark::State& state) {
    World w;
    std::mt19937 rng(3);
    w.Street(180, rng);
    std::vector<GameObject*> walkers;
    std::vector<engine::Rigidbody*> crates;
    for (int i = 0; i < 10; ++i) {
        GameObject* go = GameObject::Create("walker");
        go->transform()->SetPosition({static_cast<float>(i * 8 - 40), 1, 0});
        go->AddComponent<engine::CapsuleCollider>();
        go->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        walkers.push_back(go);
        GameObject* crate =
            w.Box({static_cast<float>(i * 8 - 40), 3, 5}, {0.8f, 0.8f, 0.8f}, false);
        crates.push_back(crate->AddComponent<engine::Rigidbody>());
    }
    float t = 0;
    for (auto _ : state) {
        t += 0.02f;
        for (size_t i = 0; i < walkers.size(); ++i)
            walkers[i]->transform()->SetPosition(
                {static_cast<float>(i * 8) - 40 + 3 * std::sin(t + static_cast<float>(i)), 1,
                 3 * std::cos(t)});
        for (auto* c : crates) c->AddForce({std::sin(t * 3) * 20, 5, std::cos(t * 2) * 20});
        w.physics->FixedStep(0.02f);
    }
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

// One crowd update of 50 agents walking to random points of a street of 200 colliders.
void BM_CrowdUpdate(benchmark::State& state) {
    World w;
    std::mt19937 rng(5);
    w.Street(199, rng);
    std::uniform_real_distribution<float> pos(-45, 45);
    std::vector<engine::NavMeshAgent*> agents;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* go = GameObject::Create("walker");
        go->transform()->SetPosition({pos(rng), 0, pos(rng)});
        agents.push_back(go->AddComponent<engine::NavMeshAgent>());
    }
    w.nav->EnsureBuilt();
    for (auto* a : agents) a->SetDestination({pos(rng), 0, pos(rng)});
    w.nav->Update(1.0f / 60);
    for (auto _ : state) {
        w.nav->Update(1.0f / 60);
        for (auto* a : agents)
            if (!a->hasPath()) a->SetDestination({pos(rng), 0, pos(rng)});
    }
}
BENCHMARK(BM_CrowdUpdate)->Arg(50)->Unit(benchmark::kMicrosecond);

// Building the navmesh of a 100 x 100 m street with 200 colliders.
void BM_NavMeshBuild(benchmark::State& state) {
    World w;
    std::mt19937 rng(9);
    w.Street(199, rng);
    for (auto _ : state) {
        w.nav->MarkDirty();
        benchmark::DoNotOptimize(w.nav->EnsureBuilt());
    }
    state.counters["polygons"] = w.nav->mesh().polygonCount();
}
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
