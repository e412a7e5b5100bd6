// Saving a tank of items to the typed file store: six keys per item, one file per kind.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/storage/FileStore.h"

namespace {

// mkdtemp replaces the X's in tmpl itself and creates the folder, so tmpl holds the real name
// afterwards. On failure the path is empty.
std::filesystem::path temp_folder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "dinosea-bench-XXXXXX").string();
    return ::mkdtemp(tmpl.data()) ? std::filesystem::path(tmpl) : std::filesystem::path();
}

// Writes one count and six keys per item, so 50 items make 301 saves. The item number is appended
// to the key, which keeps the items apart within the one file.
void save_items(engine::FileStore& store, int items) {
    const std::string f = "coralFile.txt?tag=";
    store.save(f + "Coral", items);
    for (int i = 0; i < items; ++i) {
        auto n = std::to_string(i);
        store.save(f + "uniqueID" + n, i % 7);
        store.save(f + "prefabName" + n, std::string("Coral"));
        store.save(f + "prefabLayer" + n, 10 + i);
        store.save(f + "prefabMaxLayer" + n, 100);
        store.save(f + "prefabPosition" + n, engine::Vec3(i * 0.5f, -2.0f, 0));
        store.save(f + "active" + n, true);
    }
}

void BM_SaveTankEachKeyWritten(benchmark::State& state) {
    auto folder = temp_folder();
    // Each iteration makes a new store, but the folder stays the same, so later iterations save
    // over the keys of earlier ones.
    for (auto _ : state) {
        engine::FileStore store(folder);
        save_items(store, static_cast<int>(state.range(0)));
    }
    std::filesystem::remove_all(folder);
}

void BM_SaveTankInOneBatch(benchmark::State& state) {
    auto folder = temp_folder();
    for (auto _ : state) {
        engine::FileStore store(folder);
        // Declared after the store, so it is destroyed before the store it was built on.
        engine::FileStore::Batch batch(store);
        save_items(store, static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(batch.commit());
    }
    std::filesystem::remove_all(folder);
}

void BM_LoadTank(benchmark::State& state) {
    auto folder = temp_folder();
    {
        // The block ends the batch and the store before timing starts, which keeps the preparation
        // out of the measurement.
        engine::FileStore store(folder);
        engine::FileStore::Batch batch(store);
        save_items(store, static_cast<int>(state.range(0)));
    }
    for (auto _ : state) {
        // A new store in each iteration keeps the state of an earlier store object out of the
        // timing. Only the position is loaded, one key per item.
        engine::FileStore store(folder);
        for (int i = 0; i < state.range(0); ++i)
            benchmark::DoNotOptimize(
                store.load<engine::Vec3>("coralFile.txt?tag=prefabPosition" + std::to_string(i)));
    }
    std::filesystem::remove_all(folder);
}

}  // namespace

// The arguments are item counts. Both save benchmarks use the same two, so their times can be
// compared directly.
BENCHMARK(BM_SaveTankEachKeyWritten)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveTankInOneBatch)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTank)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
