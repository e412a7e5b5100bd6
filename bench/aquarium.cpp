// The aquarium with its tank full to every cap: frames per second headless, and how long a
// save and a restore of that tank take, with the size of the save.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/FileStore.h"
#include "engine/testing/Harness.h"
#include "sandbox/SandInitDate.h"
#include "sandbox/TankSaveFiles.h"

namespace {

constexpr int kCorals = 60;
constexpr int kDecorations = 60;

// A saved tank as full as the scene's caps let it be: small and big fish one below their caps,
// and a coral and a decoration at every unit of the sea floor.
void write_full_tank(engine::FileStore& store, int tiddlers, int lunkers) {
    auto kind = [](const char* file, const char* tag, int n, int templates, float x0, float dx,
                   float y) {
        dinosea::SavedKind k{file, tag, {}};
        for (int i = 0; i < n; ++i)
            k.items.push_back({i % templates,
                               "Item",
                               i - 200,
                               i,
                               {x0 + dx * static_cast<float>(i), y + static_cast<float>(i % 3), 0},
                               true});
        return k;
    };
    dinosea::TankSaveFiles files(store);
    files.Write({kind("tiddleFile.txt", "Tiddler", tiddlers, 11, -10, 2, 0),
                 kind("lunkerFile.txt", "Lunker", lunkers, 22, -11, 2, 2),
                 kind("coralFile.txt", "Coral", kCorals, 11, -29.5f, 0.98f, -5.08f - 0),
                 kind("decorateFile.txt", "Decorate", kDecorations, 11, -29.0f, 0.98f, -5.08f)});
}

struct FullTank {
    engine::testing::Harness h;
    dinosea::SandInitDate* root = nullptr;

    FullTank() {
        engine::Log::set_echo(false);
        write_full_tank(engine::FileStore::instance(), 11, 11);
        h.load_scene("aquarium");
        h.step();
        h.run_until(
            [&] {
                return (root = engine::GameObject::find_first_of_type<dinosea::SandInitDate>()) &&
                       root->restored();
            },
            60);
        h.run_for(4);  // everything has landed and the bar has been revealed
    }
};

std::uintmax_t save_bytes(const std::filesystem::path& store) {
    std::uintmax_t total = 0;
    for (const char* f : {"tiddleFile.txt", "lunkerFile.txt", "coralFile.txt", "decorateFile.txt"})
        if (std::filesystem::exists(store / f)) total += std::filesystem::file_size(store / f);
    return total;
}

void BM_FullTankFrame(benchmark::State& state) {
    FullTank tank;
    for (auto _ : state) tank.h.step();
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["items"] =
        static_cast<double>(tank.root->coratList.size() + tank.root->decorateList.size() +
                            tank.root->tiddlerList.size() + tank.root->lunkerList.size());
}
BENCHMARK(BM_FullTankFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

void BM_SaveFullTank(benchmark::State& state) {
    FullTank tank;
    for (auto _ : state) tank.root->Save();
    state.counters["save_bytes"] = static_cast<double>(save_bytes(tank.h.user_dir() / "store"));
}
BENCHMARK(BM_SaveFullTank)->Unit(benchmark::kMillisecond);

// From the scene's start to the completion of the restore (one item per frame), in frames and
// in time on this machine.
void BM_RestoreFullTank(benchmark::State& state) {
    engine::Log::set_echo(false);
    engine::testing::Harness h;
    write_full_tank(engine::FileStore::instance(), 11, 11);
    long frames = 0;
    for (auto _ : state) {
        h.load_scene("aquarium");
        h.step();
        frames = 1;
        dinosea::SandInitDate* root = nullptr;
        while (!((root = engine::GameObject::find_first_of_type<dinosea::SandInitDate>()) &&
                 root->restored())) {
            h.step();
            ++frames;
        }
    }
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_RestoreFullTank)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
