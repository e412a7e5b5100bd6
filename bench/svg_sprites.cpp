// Rasterising the packaged SVG drawings: one character at its own size and at the largest zoom,
// the widest backdrop, and making every packaged drawing once as a scene start would.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/BuildPaths.h"
#include "engine/render/SvgImage.h"

namespace {

// Both single-drawing and whole-folder benchmarks start from this folder, so they measure the same
// packaged art.
std::filesystem::path textures() {
    return engine::source_assets_dir() / "Resources" / "Textures";
}

// Opens in binary so the bytes come through unchanged on every platform. A file that can't be
// opened gives an empty string, not an error here.
std::string read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Reading the file and its size happens once, before the timed loop, so only the rasterising is
// measured. The scale applies to each side: 4 gives about sixteen times the pixels of 1.
void rasterise(benchmark::State& state, const char* name, float scale) {
    std::string text = read(textures() / name);
    std::string error;
    auto size = engine::read_svg_size(text, error);
    // SkipWithError doesn't leave the function, so the return is needed before size is
    // dereferenced.
    if (!size) {
        state.SkipWithError(error.c_str());
        return;
    }
    // The casts drop fractions: a width of 100.5 becomes 100 at scale 1 and 402 at scale 4.
    engine::PixelSize pixels{static_cast<int>(size->width * scale),
                             static_cast<int>(size->height * scale)};
    for (auto _ : state) {
        engine::Image image;
        benchmark::DoNotOptimize(engine::rasterise_svg(text, pixels, image, error));
    }
    state.counters["pixels"] = static_cast<double>(pixels.width) * pixels.height;
}

void BM_CharacterAtOwnSize(benchmark::State& state) {
    rasterise(state, "hero.svg", 1);
}
void BM_CharacterAtLargestZoom(benchmark::State& state) {
    rasterise(state, "hero.svg", 4);
}
void BM_WideBackdrop(benchmark::State& state) {
    rasterise(state, "map_strip.svg", 1);
}

// The files are read before timing starts, but here each drawing's size is parsed inside the loop,
// unlike in rasterise.
void BM_EveryPackagedDrawing(benchmark::State& state) {
    std::vector<std::string> drawings;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(textures()))
        if (entry.path().extension() == ".svg") drawings.push_back(read(entry.path()));
    for (auto _ : state)
        for (const auto& text : drawings) {
            std::string error;
            auto size = engine::read_svg_size(text, error);
            engine::Image image;
            if (size)
                benchmark::DoNotOptimize(engine::rasterise_svg(
                    text, {static_cast<int>(size->width), static_cast<int>(size->height)}, image,
                    error));
        }
    state.counters["drawings"] = static_cast<double>(drawings.size());
}

// A drawing of many small shapes: up to as many elements as one drawing may hold (1999 and the
// root), and far more, which is refused before it is parsed.
void BM_ManyShapes(benchmark::State& state) {
    const int shapes = static_cast<int>(state.range(0));
    std::string text = R"(<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512">)";
    for (int i = 0; i < shapes; ++i)
        text += "<rect x=\"" + std::to_string(i % 500) + "\" y=\"" + std::to_string(i % 487) +
                "\" width=\"8\" height=\"8\" fill=\"#FF8800\"/>";
    text += "</svg>";
    // At the size the sprite library would choose for it.
    const engine::PixelSize pixels = engine::svg_pixels_within_budget(text, {512, 512});
    for (auto _ : state) {
        engine::Image image;
        std::string error;
        benchmark::DoNotOptimize(engine::rasterise_svg(text, pixels, image, error));
    }
    state.counters["shapes"] = shapes;
    state.counters["pixels"] = static_cast<double>(pixels.width) * pixels.height;
}

}  // namespace

BENCHMARK(BM_ManyShapes)->Arg(100)->Arg(1000)->Arg(1999)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CharacterAtOwnSize)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CharacterAtLargestZoom)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WideBackdrop)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EveryPackagedDrawing)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
