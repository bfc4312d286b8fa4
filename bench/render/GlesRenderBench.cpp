// The busiest frame of the game's own run (the fever frame with the most draws) through the
// OpenGL ES 2 renderer, against plain ES 2 replays of it from one static buffer prepared
// beforehand: as the renderer drew before it knew its pictures, and the cheapest way with the same
// pixels. All in the same surfaceless EGL context (llvmpipe here, rasterising on the calling
// thread), alternating, each frame waited for so the rasteriser's work counts; every replay's
// framebuffer is read back and compared with ours, whole, before timing.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>

#include "bench/render/FrameDifference.h"
#include "bench/render/GameFrames.h"
#include "bench/render/PlainGlesReplay.h"
#include "engine/render/egl/EglContext.h"
#include "engine/render/gles/GlesFrameTarget.h"

namespace {

using Clock = std::chrono::steady_clock;

// Interpolation across a quad cut into parts may round a level apart; shapes must not differ.
constexpr int kSamePixels = 8;

const bench::Frame& busiestFrame() {
    const auto& fever = bench::sharedGameFrames().fever();
    return *std::max_element(fever.begin(), fever.end(), [](const bench::Frame& a, const bench::Frame& b) {
        return a.size() < b.size();
    });
}

// The fastest of the exact cuts, each with and without blending small opaque parts along.
std::unique_ptr<bench::PlainGlesReplay> cheapestReplay(const bench::Frame& frame, const engine::Size& size) {
    std::unique_ptr<bench::PlainGlesReplay> fastest;
    double best = 1e30;
    for (bench::Cut cut : bench::kEveryCut)
        for (long unblendedMinTexels : {0L, 4096L}) {
            auto replay = std::make_unique<bench::PlainGlesReplay>(
                frame, size, bench::PlainGlesReplay::CHEAPEST, cut, unblendedMinTexels);
            double quickest = 1e30;
            for (int n = 0; n < 5; ++n) {
                const auto t0 = Clock::now();
                replay->draw();
                quickest = std::min(quickest, std::chrono::duration<double>(Clock::now() - t0).count());
            }
            if (quickest < best) {
                best = quickest;
                fastest = std::move(replay);
            }
        }
    return fastest;
}

void BM_GlesBusiestFrame(benchmark::State& state) {
    // One core's work: llvmpipe rasterises on the calling thread (set before the context is made).
    setenv("LP_NUM_THREADS", "0", 0);
    const engine::Size size = bench::GameFrames::frameSize();
    const bench::Frame& frame = busiestFrame();
    auto ours = engine::EglContext::makeCurrent() ? engine::GlesFrameTarget::create(size) : nullptr;
    if (!ours) {
        state.SkipWithError("no OpenGL ES 2 context");
        return;
    }
    bench::PlainGlesReplay before(frame, size, bench::PlainGlesReplay::AS_DRAWN_BEFORE);
    std::unique_ptr<bench::PlainGlesReplay> cheapest = cheapestReplay(frame, size);
    auto drawOurs = [&] {
        bench::replay(ours->renderer(), frame, size);
        glFinish();
    };
    drawOurs();
    before.draw();
    cheapest->draw();
    const engine::Image drawn = ours->captureFrame();
    const bench::FrameDifference fromBefore = bench::compareFrames(drawn, before.readFrame(), kSamePixels);
    const bench::FrameDifference fromCheapest =
        bench::compareFrames(drawn, cheapest->readFrame(), kSamePixels);
    if (!bench::sameFrame(fromBefore, kSamePixels) || !bench::sameFrame(fromCheapest, kSamePixels)) {
        state.SkipWithError("a replay draws other pixels than ours");
        return;
    }
    double t[3] = {0, 0, 0};
    int turn = 0;
    for (auto _ : state) {
        for (int k = 0; k < 3; ++k) {
            const int way = (turn + k) % 3;  // each goes first in turn
            const auto t0 = Clock::now();
            if (way == 0) drawOurs();
            if (way == 1) before.draw();
            if (way == 2) cheapest->draw();
            t[way] += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        }
        ++turn;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ops"] = static_cast<double>(frame.size());
    state.counters["ours_ms"] = t[0] / n;
    state.counters["before_ms"] = t[1] / n;
    state.counters["cheapest_ms"] = t[2] / n;
    state.counters["ours_over_before"] = t[0] / t[1];
    state.counters["ours_over_cheapest"] = t[0] / t[2];
    state.counters["ours_draw_calls"] = ours->renderer().drawCalls();
    state.counters["cheapest_draw_calls"] = cheapest->drawCalls();
    state.counters["difference_from_before"] = fromBefore.largest;
    state.counters["difference_from_cheapest"] = fromCheapest.largest;
    state.SetLabel(engine::EglContext::rendererName());
}
BENCHMARK(BM_GlesBusiestFrame)->Unit(benchmark::kMillisecond);

}  // namespace
