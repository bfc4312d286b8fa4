// The busiest fever frame of seed 7's autopilot run drawn whole (the scene graph's visit and the
// OpenGL ES 2 renderer) on Mesa's llvmpipe, found and drawn as the web page's figures find and draw
// it in the browser (tests/web/figures.mjs), so the two times are of the same frame: the same step
// of the same run, the same draw operations.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <chrono>

#include "bench/support/PilotedGame.h"
#include "engine/core/Director.h"
#include "engine/render/egl/EglContext.h"
#include "engine/render/gles/GlesFrameTarget.h"
#include "game/GameTiledLayer.h"
#include "game/PlayerNode.h"

namespace {

constexpr uint32_t kSeed = 7;
constexpr int kFeverFrames = 150;
constexpr unsigned kMaxSteps = 60 * 60 * 30;

// Counts what the scene graph draws, drawing it all the same.
class CountingRenderer : public engine::Renderer {
public:
    explicit CountingRenderer(engine::Renderer& inner) : _inner(inner) {}
    void beginFrame(const engine::Size& size) override {
        ops = 0;
        _inner.beginFrame(size);
    }
    void drawQuad(const engine::QuadCommand& quad) override {
        ++ops;
        _inner.drawQuad(quad);
    }
    void drawTriangles(const engine::Vec2* vertices, const engine::Color4B* colors, int count) override {
        ++ops;
        _inner.drawTriangles(vertices, colors, count);
    }
    void pushClip(const engine::Rect& rect) override {
        ++ops;
        _inner.pushClip(rect);
    }
    void popClip() override {
        ++ops;
        _inner.popClip();
    }
    void endFrame() override { _inner.endFrame(); }
    int ops = 0;

private:
    engine::Renderer& _inner;
};

bool inFever(const bench::PilotedGame& game) {
    return game.playing() && game.world()->player->feverTime != 0.f;
}

void BM_GlesBusiestSceneFrame(benchmark::State& state) {
    auto target = engine::EglContext::makeCurrent()
                      ? engine::GlesFrameTarget::create(bench::PilotedGame::frameSize())
                      : nullptr;
    if (!target) {
        state.SkipWithError("no OpenGL ES 2 context");
        return;
    }
    CountingRenderer counting(target->renderer());
    unsigned busiestStep = 0;
    int busiestOps = -1;
    {
        bench::PilotedGame game(kSeed, &counting);
        int fevers = 0;
        for (unsigned step = 1; step < kMaxSteps && fevers < kFeverFrames && game.step(); ++step) {
            if (!inFever(game)) continue;
            ++fevers;
            game.drawScene();
            if (counting.ops > busiestOps) {
                busiestOps = counting.ops;
                busiestStep = step;
            }
        }
    }
    bench::PilotedGame game(kSeed, &counting);
    for (unsigned step = 1; step < busiestStep; ++step) game.step();
    game.step();
    unsigned char pixel[4];
    auto draw = [&] {
        game.drawScene();
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);  // waits for the frame, as the page does
    };
    draw();
    double ms = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        draw();
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["step"] = busiestStep;
    state.counters["ops"] = counting.ops;
    state.counters["frame_ms"] = ms / static_cast<double>(state.iterations());
    state.SetLabel(engine::EglContext::rendererName());
}
BENCHMARK(BM_GlesBusiestSceneFrame)->Unit(benchmark::kMillisecond);

}  // namespace
