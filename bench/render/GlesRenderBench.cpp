// The busiest frame of the game's own run (the fever frame with the most draws) through the
// OpenGL ES 2 renderer, against a plain ES 2 loop drawing the same quads from one static buffer
// prepared beforehand; both in the same surfaceless EGL context (llvmpipe here), alternating, and
// each frame waited for with glFinish so the rasteriser's work counts.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "bench/render/GameFrames.h"
#include "bench/render/PlainGlesReplay.h"
#include "engine/render/egl/EglContext.h"
#include "engine/render/gles/GlesFrameTarget.h"

namespace {

using Clock = std::chrono::steady_clock;

const bench::Frame& busiestFrame() {
    const auto& fever = bench::sharedGameFrames().fever();
    return *std::max_element(fever.begin(), fever.end(), [](const bench::Frame& a, const bench::Frame& b) {
        return a.size() < b.size();
    });
}

// Share of pixels where some channel differs by more than 40 between two frames.
double differingShare(const engine::Image& a, const engine::Image& b) {
    std::size_t differing = 0;
    for (std::size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4)
        for (int c = 0; c < 4; ++c)
            if (std::abs(a.rgba[i + c] - b.rgba[i + c]) > 40) {
                ++differing;
                break;
            }
    return static_cast<double>(differing) / static_cast<double>(a.rgba.size() / 4);
}

void BM_GlesBusiestFrame(benchmark::State& state) {
    const engine::Size size = bench::GameFrames::frameSize();
    const bench::Frame& frame = busiestFrame();
    auto ours = engine::EglContext::makeCurrent() ? engine::GlesFrameTarget::create(size) : nullptr;
    if (!ours) {
        state.SkipWithError("no OpenGL ES 2 context");
        return;
    }
    bench::PlainGlesReplay plain(frame, size);
    auto drawOurs = [&] {
        bench::replay(ours->renderer(), frame, size);
        glFinish();
    };
    drawOurs();
    plain.draw();
    const double differs = differingShare(ours->captureFrame(), plain.target().captureFrame());
    double t[2] = {0, 0};
    int turn = 0;
    for (auto _ : state) {
        for (int k = 0; k < 2; ++k) {
            const int way = (turn + k) % 2;  // each goes first in turn
            const auto t0 = Clock::now();
            if (way == 0)
                drawOurs();
            else
                plain.draw();
            t[way] += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        }
        ++turn;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ops"] = static_cast<double>(frame.size());
    state.counters["ours_ms"] = t[0] / n;
    state.counters["plain_ms"] = t[1] / n;
    state.counters["ours_over_plain"] = t[0] / t[1];
    state.counters["ours_draw_calls"] = ours->renderer().drawCalls();
    state.counters["plain_draw_calls"] = plain.drawCalls();
    state.counters["differing_share"] = differs;
    state.SetLabel(engine::EglContext::rendererName());
}
BENCHMARK(BM_GlesBusiestFrame)->Unit(benchmark::kMillisecond);

}  // namespace
