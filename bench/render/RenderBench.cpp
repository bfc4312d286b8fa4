// The game's own frames (a seeded autopilot run, ordinary and fever frames) drawn on the offscreen
// software target three ways, alternating within each repetition: through our renderer, through
// plain SDL drawing every copy as the scene graph asks (knowing nothing of the pictures), and
// through the cheapest plain SDL calls giving the same pixels. Every frame of each way is compared
// with ours, whole, before timing.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "bench/render/FrameDifference.h"
#include "bench/render/GameFrames.h"
#include "bench/render/PlainSdlReplay.h"
#include "engine/render/desktop/SdlOffscreenTarget.h"

namespace {

using Clock = std::chrono::steady_clock;

// SDL's blitters round blending a level or two apart from one another; shapes must not differ.
constexpr int kSamePixels = 8;

void runFrames(benchmark::State& state, const std::vector<bench::Frame>& frames) {
    const engine::Size size = bench::GameFrames::frameSize();
    auto ours = engine::SdlOffscreenTarget::create(size);
    bench::PlainSdlReplay asDrawn(frames, size, bench::PlainSdlReplay::AS_DRAWN);
    bench::PlainSdlReplay cheapest(frames, size, bench::PlainSdlReplay::CHEAPEST);
    int fromCheapest = 0, fromAsDrawn = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        bench::replay(ours->renderer(), frames[i], size);
        asDrawn.draw(i);
        cheapest.draw(i);
        const engine::Image frame = bench::imageOf(ours->captureFrame());
        const bench::FrameDifference a = bench::compareFrames(frame, cheapest.lastFrame(), kSamePixels);
        const bench::FrameDifference b = bench::compareFrames(frame, asDrawn.lastFrame(), kSamePixels);
        if (!bench::sameFrame(a, kSamePixels) || !bench::sameFrame(b, kSamePixels)) {
            state.SkipWithError("a baseline draws other pixels than ours");
            return;
        }
        fromCheapest = std::max(fromCheapest, a.largest);
        fromAsDrawn = std::max(fromAsDrawn, b.largest);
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
    state.counters["cheapest_copies_per_frame"] = cheapest.copiesPerFrame();
    state.counters["ours_ms"] = t[0] / n;
    state.counters["as_drawn_ms"] = t[1] / n;
    state.counters["cheapest_ms"] = t[2] / n;
    state.counters["ours_over_cheapest"] = t[0] / t[2];
    state.counters["as_drawn_over_ours"] = t[1] / t[0];
    state.counters["difference_from_cheapest"] = fromCheapest;
    state.counters["difference_from_as_drawn"] = fromAsDrawn;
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
