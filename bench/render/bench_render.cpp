// Whole frames (the engine's frame, drawing, UI, swap, and waiting for the rasteriser) at
// 1280 x 720 through the offscreen GL context. Run with SDL_VIDEODRIVER=offscreen; set
// LP_NUM_THREADS=2 to see a two-core machine.
#include "engine/render/camera.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_module.h"
#include "engine/render/render_scale.h"
#include "engine/window/window.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/scene_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/round_sight.h"
#include "engine/ui/ui_module.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <tuple>
#include <vector>

namespace {

using engine::GameObject;
using engine::MeshRenderer;
using engine::Vector3;

struct World {
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Engine> engine;
    engine::RenderModule* render = nullptr;
    std::vector<engine::Transform*> walkers;

    World() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        window = engine::Window::Open(
            {.title = "bench", .width = 1280, .height = 720, .resizable = false});
        engine = std::make_unique<engine::Engine>(
            engine::EngineConfig{.contentDir = KESTRUNE_SOURCE_CONTENT_DIR, .headless = false});
        auto module = std::make_unique<engine::RenderModule>(window.get());
        render = module.get();
        engine->AddModule(std::move(module));
        engine->AddModule(std::make_unique<engine::UiModule>(true));
        engine->scenes().LoadFileNow(std::filesystem::path(KESTRUNE_SOURCE_CONTENT_DIR) / "scenes" /
                                     "showroom.json");
    }
    ~World() {
        engine.reset();
        window.reset();
    }
    static MeshRenderer* Part(GameObject* go, engine::PrimitiveType mesh, engine::Color c) {
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh = mesh;
        r->SetColor(c);
        return r;
    }
    // More of a mission: crates and bollards along the street, and walkers (body, head, hat)
    // that move every frame and so are drawn one by one.
    void AddMission(int props, int people) {
        for (int i = 0; i < props; ++i) {
            GameObject* go = GameObject::Create("Prop");
            const float side = i % 2 ? 1.0f : -1.0f;
            go->transform()->SetPosition({side * (3.2f + (i % 3) * 0.4f), 0.5f, 1.0f + i * 0.55f});
            go->transform()->SetLocalScale({0.5f, 1.0f, 0.5f});
            Part(go, i % 4 ? engine::PrimitiveType::Box : engine::PrimitiveType::Cylinder,
                 {0.5f + 0.004f * i, 0.4f, 0.3f, 1});
        }
        for (int i = 0; i < people; ++i) {
            GameObject* person = GameObject::Create("Walker");
            person->transform()->SetPosition({(i % 2 ? 4.6f : -4.6f), 0.2f, 4.0f + i * 2.5f});
            for (auto [mesh, y, s] :
                 {std::tuple{engine::PrimitiveType::Capsule, 0.78f, Vector3(0.5f, 0.58f, 0.38f)},
                  std::tuple{engine::PrimitiveType::Sphere, 1.55f, Vector3(0.26f)},
                  std::tuple{engine::PrimitiveType::Cylinder, 1.72f,
                             Vector3(0.34f, 0.1f, 0.34f)}}) {
                GameObject* part = GameObject::Create("Part");
                part->transform()->SetParent(person->transform(), false);
                part->transform()->SetLocalPosition({0, y, 0});
                part->transform()->SetLocalScale(s);
                Part(part, mesh, {0.3f, 0.4f + 0.02f * i, 0.6f, 1});
            }
            walkers.push_back(person->transform());
        }
    }
    // Looking out before zooming in: the main view alone, as a mission shows it.
    void LookOut() {
        GameObject::Find("Scope Camera")->GetComponent<engine::Camera>()->SetEnabled(false);
    }
    // Looking through the scope: the main view is off and the scope camera fills the window
    // under a round sight (its lens, vignette and reticle, black beyond), which keeps the camera to
    // its disc, as while the player is zoomed in.
    void ZoomIn() {
        GameObject::Find("Main Camera")->GetComponent<engine::Camera>()->SetEnabled(false);
        auto* scope = GameObject::Find("Scope Camera")->GetComponent<engine::Camera>();
        scope->rect = {0, 0, 1, 1};
        GameObject::Find("Canvas/Scope Frame")->SetActive(false);
        GameObject* sight = GameObject::Create("Sight");
        sight->transform()->SetParent(GameObject::Find("Canvas")->transform(), false);
        auto* area = sight->AddComponent<engine::RectTransform>();
        area->anchorMin = {0, 0};
        area->anchorMax = {1, 1};
        area->sizeDelta = {0, 0};
        sight->AddComponent<engine::RoundSight>()->viewCamera = scope;
    }
    void Frame(int n) {
        for (engine::Transform* t : walkers)
            t->SetPosition(t->position() + Vector3(0, 0, std::sin(n * 0.05f) * 0.02f));
        engine->RunFrame(1.0 / 60);
        window->Present();
        window->Finish();
    }
};

// CPU seconds of every thread of the process (the rasteriser's included).
double ProcessCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(u.ru_utime) + seconds(u.ru_stime);
}

void RunFrames(benchmark::State& state, World& world) {
    // Scenery settles into its batches, and the automatic scale finds its share.
    const int settle = engine::RenderScale::automatic() ? 160 : 40;
    for (int i = 0; i < settle; ++i) world.Frame(i);
    int n = 0;
    std::vector<double> frameMs;
    const double cpuStart = ProcessCpuSeconds();
    int sceneryShadows = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        world.Frame(n++);
        if (world.render->stats()->sceneryShadowDrawn) ++sceneryShadows;
        frameMs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    // The budget is about the slow frames, so the tail is reported beside the middle.
    std::sort(frameMs.begin(), frameMs.end());
    auto percentile = [&](double p) {
        return frameMs.empty() ? 0.0
                               : frameMs[std::min(frameMs.size() - 1,
                                                  static_cast<size_t>(p * frameMs.size()))];
    };
    state.counters["p50_ms"] = percentile(0.50);
    state.counters["p95_ms"] = percentile(0.95);
    // The work of a frame on all cores: on a busy machine it says more than the wall clock, and
    // divided by the cores it bounds the frame time a quiet machine would see.
    state.counters["cpu_all_threads_ms"] =
        (ProcessCpuSeconds() - cpuStart) * 1000 /
        static_cast<double>(std::max<int64_t>(1, state.iterations()));
    const engine::RenderStats* stats = world.render->stats();
    state.counters["draw_calls"] = static_cast<double>(stats->drawCalls);
    state.counters["triangles"] = static_cast<double>(stats->triangles);
    state.counters["renderers"] = static_cast<double>(MeshRenderer::Visible().size());
    state.counters["loose"] = static_cast<double>(stats->looseRenderers);
    state.counters["view_share"] = stats->viewShare;
    if (engine::GlRenderer::timePasses) {
        // Each pass waited for and timed (the last frame's): where the frame goes.
        for (size_t i = 0; i < engine::kRenderPasses; ++i)
            state.counters[std::string("ms_") + engine::kRenderPassNames[i]] = stats->passMs[i];
    }
    // Frames that drew the scenery's shadow map again (it should be none: nothing static moves).
    state.counters["scenery_shadow_redraws"] = sceneryShadows;
}

void BM_ShowroomFrame(benchmark::State& state) {
    World world;
    RunFrames(state, world);
}
BENCHMARK(BM_ShowroomFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

// About 300 renderers (the showroom's and 120 props and 20 walkers of three parts moving every
// frame) and the panel with its texts and widgets, seen as `look` sets the cameras; the 3D view at
// the window's full resolution (argument 100), a fixed share of it (in hundredths), or in the
// automatic mode (0), which keeps the frame inside its budget.
void RunMission(benchmark::State& state, void (World::*look)() = nullptr) {
    engine::RenderScale::Set(static_cast<float>(state.range(0)) / 100);
    World world;
    world.AddMission(120, 20);
    if (look) (world.*look)();
    RunFrames(state, world);
    engine::RenderScale::Set(1);
}

void BenchmarkAtShares(benchmark::internal::Benchmark* b, std::initializer_list<int64_t> percents) {
    b->ArgName("view_percent");
    for (int64_t p : percents) b->Arg(p);
    b->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
}

// The open view with the scope's picture beside it.
void BM_MissionSizedFrame(benchmark::State& state) {
    RunMission(state);
}
BENCHMARK(BM_MissionSizedFrame)->Apply([](auto* b) { BenchmarkAtShares(b, {100, 50, 0}); });

// The same mission as the player sees it before zooming in: the main view without the scope's
// picture.
void BM_OpenViewFrame(benchmark::State& state) {
    RunMission(state, &World::LookOut);
}
BENCHMARK(BM_OpenViewFrame)->Apply([](auto* b) { BenchmarkAtShares(b, {100, 0}); });

// The same mission zoomed in: only the scope's disc is drawn.
void BM_ZoomedScopeFrame(benchmark::State& state) {
    RunMission(state, &World::ZoomIn);
}
BENCHMARK(BM_ZoomedScopeFrame)->Apply([](auto* b) { BenchmarkAtShares(b, {100, 0}); });

// Where the open view's frame goes: each pass waited for and timed on its own (which costs the
// overlap of the program with the rasteriser's threads, so the frame is slower than above).
void BM_OpenViewPasses(benchmark::State& state) {
    engine::GlRenderer::timePasses = true;
    RunMission(state, &World::LookOut);
    engine::GlRenderer::timePasses = false;
}
BENCHMARK(BM_OpenViewPasses)->Apply([](auto* b) { BenchmarkAtShares(b, {100, 40}); });

}  // namespace

BENCHMARK_MAIN();
