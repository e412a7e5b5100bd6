// Downloaded pictures: what decoding one costs, and the longest frame while eight large ones
// arrive at once (they are decoded away from the frame, so that stays short).
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/Http.h"
#include "engine/testing/Harness.h"

namespace {

// Encodes a 2048 by 2048 single-colour picture into memory and returns just the PNG bytes, so
// neither benchmark needs a picture file.
std::string large_png() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2048, 2048, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 102, 187, 106, 255));
    // The memory stream cannot grow, so the buffer starts at the raw pixel size, 2048 * 2048 * 4 =
    // 16,777,216 bytes; one flat colour compresses far below that.
    std::string buf(std::size_t{2048} * 2048 * 4, '\0');
    SDL_RWops* rw = SDL_RWFromMem(buf.data(), static_cast<int>(buf.size()));
    IMG_SavePNG_RW(s, rw, 0);
    // The write position is the encoded length. It must be read before the stream is closed, which
    // is why the save call is passed 0 and leaves it open.
    buf.resize(static_cast<std::size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return buf;
}

void BM_DecodeOneLargePicture(benchmark::State& state) {
    std::string png = large_png();
    // Runs ahead of the timed loop, so its cost is not counted as decoding.
    engine::prepare_image_decoding();
    for (auto _ : state) {
        std::string error;
        benchmark::DoNotOptimize(engine::decode_image(png, {}, error));
    }
}
BENCHMARK(BM_DecodeOneLargePicture)->Unit(benchmark::kMillisecond);

void BM_EightLargePicturesArriveTogether(benchmark::State& state) {
    engine::testing::Harness h;
    auto& http = h.engine().service<engine::Http>();
    std::string png = large_png();
    for (int i = 0; i < 8; ++i)
        http.set_fixture("https://ads.example/ad/Texture/big" + std::to_string(i) + ".jpg",
                         {200, png, ""});
    // Declared outside the loop, so it keeps the worst frame of all iterations, not an average.
    double longest = 0;
    for (auto _ : state) {
        std::vector<std::shared_ptr<engine::HttpOperation>> ops;
        for (int i = 0; i < 8; ++i)
            ops.push_back(
                http.get_image("https://ads.example/ad/Texture/big" + std::to_string(i) + ".jpg"));
        while (!std::all_of(ops.begin(), ops.end(), [](const auto& op) { return op->done(); })) {
            auto start = std::chrono::steady_clock::now();
            h.step();
            longest = std::max(longest, std::chrono::duration<double, std::milli>(
                                            std::chrono::steady_clock::now() - start)
                                            .count());
            // Sleeping after the frame is measured gives decoding real time to progress; it
            // lengthens the iteration time but not longest_frame_ms.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    state.counters["longest_frame_ms"] = longest;
}
BENCHMARK(BM_EightLargePicturesArriveTogether)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
