// The game's own frames (a seeded autopilot run, ordinary and fever frames) drawn on the offscreen
// software target three ways, alternating within each repetition: through our renderer, through
// plain SDL with every copy blended and stretched as drawn (the renderer's calls before opaque
// pictures and prepared copies), and through the cheapest plain SDL calls giving the same pixels.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/render/GameFrames.h"
#include "bench/render/PlainSdlReplay.h"
#include "engine/render/desktop/SdlOffscreenTarget.h"

namespace {

using Clock = std::chrono::steady_clock;

// The largest difference of one colour channel between the two targets' frames.
int largestDifference(engine::SdlOffscreenTarget& a, engine::SdlOffscreenTarget& b) {
    SDL_Surface* sa = a.captureFrame();
    SDL_Surface* sb = b.captureFrame();
    int largest = 0;
    const auto* pa = static_cast<const Uint8*>(sa->pixels);
    const auto* pb = static_cast<const Uint8*>(sb->pixels);
    for (int i = 0; i < sa->h * sa->pitch; ++i) largest = std::max(largest, std::abs(pa[i] - pb[i]));
    SDL_FreeSurface(sa);
    SDL_FreeSurface(sb);
    return largest;
}

void runFrames(benchmark::State& state, const std::vector<bench::Frame>& frames) {
    const engine::Size size = bench::sharedGameFrames().frameSize();
    auto ours = engine::SdlOffscreenTarget::create(size);
    bench::PlainSdlReplay asDrawn(frames, size, bench::PlainSdlReplay::AS_DRAWN);
    bench::PlainSdlReplay cheapest(frames, size, bench::PlainSdlReplay::CHEAPEST);
    int differs = 0;
    std::size_t quads = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        bench::replay(ours->renderer(), frames[i], size);
        asDrawn.draw(i);
        cheapest.draw(i);
        differs = std::max({differs, largestDifference(*ours, asDrawn.target()),
                            largestDifference(cheapest.target(), asDrawn.target())});
        quads += frames[i].size();
    }
    double t[3] = {0, 0, 0};
    int turn = 0;
    for (auto _ : state) {
        // Each way goes first in turn, so none always meets a cold cache.
        for (int k = 0; k < 3; ++k) {
            const int way = (turn + k) % 3;
            const auto t0 = Clock::now();
            for (std::size_t i = 0; i < frames.size(); ++i) {
                if (way == 0) bench::replay(ours->renderer(), frames[i], size);
                if (way == 1) asDrawn.draw(i);
                if (way == 2) cheapest.draw(i);
            }
            t[way] += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        }
        ++turn;
    }
    const double n = static_cast<double>(state.iterations()) * static_cast<double>(frames.size());
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["ops_per_frame"] = static_cast<double>(quads) / static_cast<double>(frames.size());
    state.counters["ours_ms"] = t[0] / n;
    state.counters["as_drawn_ms"] = t[1] / n;
    state.counters["cheapest_ms"] = t[2] / n;
    state.counters["ours_over_cheapest"] = t[0] / t[2];
    state.counters["as_drawn_over_ours"] = t[1] / t[0];
    state.counters["largest_channel_difference"] = differs;
}

void BM_GameFramesOrdinary(benchmark::State& state) {
    runFrames(state, bench::sharedGameFrames().ordinary());
}
BENCHMARK(BM_GameFramesOrdinary)->Unit(benchmark::kMillisecond);

void BM_GameFramesFever(benchmark::State& state) {
    runFrames(state, bench::sharedGameFrames().fever());
}
BENCHMARK(BM_GameFramesFever)->Unit(benchmark::kMillisecond);

}  // namespace
