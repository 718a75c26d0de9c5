// The runtime's costs: a whole frame with many scripted behaviours, loading a large scene file,
// copying a template, and (bench_prefs.cpp) a stored-setting write.
#include "engine/runtime/assets.h"
#include "engine/runtime/component.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/scene.h"
#include "engine/runtime/scene_manager.h"
#include "engine/runtime/time.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// The scripted node a general-purpose engine is usually timed with.
class Oscillator : public engine::Behaviour {
    ENGINE_COMPONENT(Oscillator, engine::Behaviour)
public:
    float speed = 1.5f;
    void Update() override {
        acc += engine::Time::deltaTime() * speed;
        engine::Vector3 p = transform()->localPosition();
        p.x = std::sin(acc);
        transform()->SetLocalPosition(p);
    }
    static void Reflect(engine::TypeBuilder<Oscillator>& t) { t.Field("speed", &Oscillator::speed); }

private:
    float acc = 0;
};
ENGINE_REGISTER_COMPONENT(Oscillator)

struct TempContent {
    fs::path dir;
    TempContent() {
        std::string pattern = (fs::temp_directory_path() / "bench-runtime-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir = pattern;
        fs::create_directories(dir / "scenes");
        fs::create_directories(dir / "prefabs");
    }
    ~TempContent() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

void BM_Frame(benchmark::State& state) {
    TempContent content;
    engine::Engine engine({.contentDir = content.dir});
    for (int64_t i = 0; i < state.range(0); ++i)
        engine::GameObject::Create("node")->AddComponent<Oscillator>();
    engine.RunFrame();  // the Start pass
    for (auto _ : state) engine.RunFrame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Frame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A tree of `count` objects: groups of ten, each object with a behaviour whose handle points at
// its group's first object.
nlohmann::json Tree(const std::string& name, int count) {
    nlohmann::json root = {{"name", name}, {"children", nlohmann::json::array()}};
    for (int g = 0; g * 10 < count - 1; ++g) {
        nlohmann::json group = {{"name", "group" + std::to_string(g)}, {"position", {g, 0, 0}}};
        for (int k = 0; k < 9 && g * 10 + k + 1 < count - 1; ++k)
            group["children"].push_back({{"name", "item" + std::to_string(k)},
                                         {"rotation", {0, k * 10, 0}},
                                         {"components", {{{"type", "Oscillator"}, {"speed", k * 0.5}}}}});
        root["children"].push_back(group);
    }
    return root;
}

void BM_LoadScene(benchmark::State& state) {
    TempContent content;
    nlohmann::json scene = {{"name", "Big"}, {"objects", {Tree("World", 2000)}}};
    std::ofstream(content.dir / "scenes" / "big.json") << scene.dump();
    engine::Engine engine({.contentDir = content.dir});
    for (auto _ : state) engine.scenes().LoadFileNow(content.dir / "scenes" / "big.json");
}
BENCHMARK(BM_LoadScene)->Unit(benchmark::kMillisecond);

void BM_Instantiate(benchmark::State& state) {
    TempContent content;
    std::ofstream(content.dir / "prefabs" / "street.json") << Tree("Street", 200).dump();
    engine::Engine engine({.contentDir = content.dir});
    engine::PrefabRef street("street");
    street.Get();  // read the file once, as the game does on first use
    for (auto _ : state) {
        engine::GameObject* copy = engine::Instantiate(street);
        state.PauseTiming();
        engine.DestroyImmediate(copy);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Instantiate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
