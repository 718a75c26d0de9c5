// The engine-update phase for a crowded mission: N people with the shared humanoid controller and
// rig riding N paths, and N sound sources mixed by the loopback renderer.
#include "engine/anim/animation_module.h"
#include "engine/anim/animator.h"
#include "engine/anim/humanoid_bones.h"
#include "engine/anim/humanoid_rig.h"
#include "engine/audio/audio_module.h"
#include "engine/audio/audio_source.h"
#include "engine/motion/motion_module.h"
#include "engine/motion/spline_follower.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/transform.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using namespace engine;

// Times whole engine frames over a scene that each benchmark builds beforehand, so a result is the
// cost of one frame for all N people or sources, not for one. The people run on the animation and
// motion modules from this function, while the sound benchmark makes its own engine with the audio
// module alone. Both run one untimed frame first, which keeps first-frame work out of the figures.
std::unique_ptr<Engine> MakeEngine() {
    auto e = std::make_unique<Engine>(EngineConfig{.contentDir = KESTRUNE_BENCH_CONTENT});
    e->AddModule(std::make_unique<AnimationModule>());
    e->AddModule(std::make_unique<MotionModule>());
    return e;
}

const char* const kStates[] = {"Walk", "Run", "Talking", "Nervous", "Phone Talking"};

void BM_PeopleOnPaths(benchmark::State& state) {
    auto engine = MakeEngine();
    const int people = static_cast<int>(state.range(0));
    for (int i = 0; i < people; ++i) {
        GameObject* path = GameObject::Create("Path");
        // The six points zigzag slightly in height or depth terms only along z: 0, 6, 10, 16, 20,
        // 26, at x = i, so paths lie side by side.
        for (int k = 0; k < 6; ++k) {
            GameObject* p = GameObject::Create("P");
            p->transform()->SetParent(path->transform());
            p->transform()->SetPosition(
                {static_cast<float>(i), 0, static_cast<float>(k * 5 + (k % 2))});
        }
        GameObject* person = GameObject::Create("Person");
        // The bones are direct children of the person, not a nested skeleton, and exist before the
        // rig is added.
        for (auto name : kHumanBoneNames)
            GameObject::Create(std::string(name))->transform()->SetParent(person->transform());
        auto* animator = person->AddComponent<Animator>();
        animator->controller = Asset<AnimatorController>("humanoid");
        // States are dealt out in turn: person 7 gets index 2, "Talking".
        animator->SetBool(kStates[i % 5], true);
        person->AddComponent<HumanoidRig>();
        auto* f = path->AddComponent<SplineFollower>();
        f->rider = person->transform();
        // Going back and forth keeps riders moving however many iterations run.
        f->endBehaviour = PathEnd::PingPong;
        f->followSpeed = 1.5f;
    }
    engine->RunFrame();
    for (auto _ : state) engine->RunFrame();
    state.SetLabel("whole frames");
}
BENCHMARK(BM_PeopleOnPaths)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_LoopbackMix(benchmark::State& state) {
    // OpenAL Soft reads this when it loads its drivers, so it is set before the audio module
    // exists; the 1 replaces an inherited value.
    setenv("ALSOFT_DRIVERS", "null", 1);
    auto engine = std::make_unique<Engine>(EngineConfig{.contentDir = KESTRUNE_BENCH_CONTENT});
    engine->AddModule(std::make_unique<AudioModule>(AudioModule::Output::Loopback));
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* go = GameObject::Create("Speaker");
        // Kept inactive until clip, loop and position are set, so the source never becomes active
        // half configured.
        go->SetActive(false);
        auto* s = go->AddComponent<AudioSource>();
        s->clip = Asset<AudioClip>(i % 2 ? "street_ambience" : "menu_music");
        s->loop = true;
        s->spatialBlend = 1;
        // Positions repeat after 35 sources: 0 and 35 both stand at the origin.
        go->transform()->SetPosition({static_cast<float>(i % 7), 0, static_cast<float>(i % 5)});
        go->SetActive(true);
    }
    engine->RunFrame();
    for (auto _ : state) engine->RunFrame();
    state.SetLabel("whole frames");
}
BENCHMARK(BM_LoopbackMix)->Arg(1)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
