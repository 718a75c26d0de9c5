// Stored-setting writes on a database file in $TMPDIR: a committed change, and the repeated
// value that the game writes every frame.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/prefs.h"

namespace {

class TempStore {
  public:
    TempStore() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "bench-prefs-XXXXXX").string();
        if (mkdtemp(pattern.data())) {
            dir_ = pattern;
            store_ = engine::PrefsStore::Open(dir_ / engine::PrefsStore::kFileName);
        }
    }
    ~TempStore() {
        store_.reset();
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    engine::PrefsStore* Get() const {
        return store_ && store_->IsPersistent() ? store_.get() : nullptr;
    }

  private:
    std::filesystem::path dir_;
    std::unique_ptr<engine::PrefsStore> store_;
};

void BM_PrefsWrite(benchmark::State& state) {
    TempStore temp;
    engine::PrefsStore* store = temp.Get();
    if (!store) {
        state.SkipWithError("cannot open a settings database in the temporary folder");
        return;
    }
    std::int32_t value = 0;
    for (auto _ : state) {
        store->SetInt("bullet_count", ++value);
        // The game checkpoints at scene loads; without that the log would grow for the whole run.
        if ((value & 1023) == 0) {
            state.PauseTiming();
            store->Checkpoint();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefsWrite);

void BM_PrefsWriteUnchanged(benchmark::State& state) {
    TempStore temp;
    engine::PrefsStore* store = temp.Get();
    if (!store) {
        state.SkipWithError("cannot open a settings database in the temporary folder");
        return;
    }
    store->SetInt("bullet_count", 7);
    for (auto _ : state) store->SetInt("bullet_count", 7);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefsWriteUnchanged);

}  // namespace
