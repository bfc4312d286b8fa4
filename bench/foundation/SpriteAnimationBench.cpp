// updateNode over 500 looping nodes against a plain loop doing the same timing arithmetic; and the
// floor the nodes' layout sets (the same nodes stepping without any timing) against the same loop.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "KZEngine/SpriteAnimationNode.h"
#include "engine/base/Ref.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kNodes = 500;
constexpr int kFrames = 4;
constexpr float kDt = 1.f / 60.f;

std::vector<std::string> writePictures() {
    char dirTemplate[] = "/tmp/icicle-bench-XXXXXX";
    const std::string dir = mkdtemp(dirTemplate);
    std::vector<std::string> paths;
    for (int i = 0; i < kFrames; ++i) {
        paths.push_back(dir + "/f" + std::to_string(i) + ".png");
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8 + i, 8, 32, SDL_PIXELFORMAT_RGBA32);
        IMG_SavePNG(s, paths.back().c_str());
        SDL_FreeSurface(s);
    }
    return paths;
}

// The timeline of one node with the same fields and steps, but no node, sprite or motion set.
struct PlainTimeline {
    struct Window {
        float start, end;
    };
    const std::vector<Window>* frames;
    float elapsed = 0.f;
    unsigned index = 0;
    bool dirty = false;
    unsigned applied = 0;

    void step(float dt) {
        elapsed += dt;
        const float length = frames->back().end;
        if (elapsed > length) {
            elapsed -= length;
            index = 0;
            dirty = true;
        }
        for (unsigned i = index; i < frames->size(); ++i) {
            if ((*frames)[i].start <= elapsed && elapsed <= (*frames)[i].end) {
                if (i != index) dirty = true;
                index = i;
                break;
            }
        }
        if (dirty) {
            ++applied;
            dirty = false;
        }
    }
};

// The least a step of these nodes can cost: the same node, built the same way, whose step only
// counts time (what reaching 500 nodes through their own virtual step costs, timing aside).
struct CountingNode : SpriteAnimationNode {
    void updateNode(float dt) override { elapsedTime += dt; }
};

template <typename NodeType>
void runAgainstPlainLoop(benchmark::State& state) {
    const std::vector<std::string> pictures = writePictures();
    std::vector<SpriteAnimationNode*> nodes;
    std::vector<PlainTimeline::Window> windows;
    for (int i = 0; i < kFrames; ++i) windows.push_back({0.1f * i, 0.1f * (i + 1)});
    std::vector<PlainTimeline> plain;
    for (int n = 0; n < kNodes; ++n) {
        SpriteAnimationNode* node = new NodeType();
        node->node();
        node->animationInfo = new stSpriteAnimationInfo();
        auto* entry = new stAnimationMotionEntry();
        for (int i = 0; i < kFrames; ++i)
            entry->addAnimationMotionFrame(
                new stAnimationMotionFrame(1, pictures[i], windows[i].start, windows[i].end));
        node->animationInfo->addAnimationMotionEntry("run", entry);
        node->setMotionEntry("run");
        node->remainingPlays = 1;
        node->playLimit = -1;
        node->isPlaying = true;
        node->updateNode(0.0013f * n);  // spread the nodes over the timeline
        nodes.push_back(node);
        plain.push_back(PlainTimeline{&windows});
        plain.back().step(0.0013f * n);
    }
    double subject = 0, baseline = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (SpriteAnimationNode* node : nodes) node->updateNode(kDt);
        const auto t1 = Clock::now();
        for (PlainTimeline& p : plain) p.step(kDt);
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        subject += std::chrono::duration<double, std::nano>(t1 - t0).count();
        baseline += std::chrono::duration<double, std::nano>(t2 - t1).count();
    }
    state.counters["subject_us_per_frame"] = subject / 1000.0 / double(state.iterations());
    state.counters["baseline_us_per_frame"] = baseline / 1000.0 / double(state.iterations());
    state.counters["ratio"] = subject / baseline;
    for (SpriteAnimationNode* node : nodes) node->release();
    engine::AutoreleasePool::getInstance()->clear();
    for (const std::string& p : pictures) std::remove(p.c_str());
    std::remove(pictures.front().substr(0, pictures.front().rfind('/')).c_str());
}

void BM_SpriteAnimationUpdate500(benchmark::State& state) {
    runAgainstPlainLoop<SpriteAnimationNode>(state);
}
BENCHMARK(BM_SpriteAnimationUpdate500);

void BM_SpriteAnimationFloor500(benchmark::State& state) {
    runAgainstPlainLoop<CountingNode>(state);
}
BENCHMARK(BM_SpriteAnimationFloor500);

}  // namespace
