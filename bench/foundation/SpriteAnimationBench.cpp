// updateNode over 500 looping nodes against a plain loop doing the same timing arithmetic: what
// the flip-books' step costs a frame (no goal: a few microseconds of a 16 ms frame).
//
// Both passes are timed in every iteration, taking turns at going first (the second finds the
// caches as the first left them), and each is reported at the tenth percentile of its
// iterations. The machine's load moves the two apart: when another thread shares the core, the
// plain loop (bound by instructions) slows by up to 2x and the nodes (bound by memory) by about
// 1.4x, so a sum over a run mixes those states in whatever proportion the run met. The low
// percentile is the quiet machine for both, the stricter ratio.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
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

struct FrameWindow {
    float start, end;
};

const std::vector<FrameWindow>& motionWindows() {
    static const std::vector<FrameWindow> windows = [] {
        std::vector<FrameWindow> w;
        for (int i = 0; i < kFrames; ++i) w.push_back({0.1f * i, 0.1f * (i + 1)});
        return w;
    }();
    return windows;
}

// The timeline of one node with the same fields and steps, but no node, sprite or motion set.
struct PlainTimeline {
    const std::vector<FrameWindow>* frames;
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

double tenthPercentile(std::vector<float> samples) {
    const auto at = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 10);
    std::nth_element(samples.begin(), at, samples.end());
    return *at;
}

void BM_SpriteAnimationUpdate500(benchmark::State& state) {
    const std::vector<std::string> pictures = writePictures();
    std::vector<SpriteAnimationNode*> nodes;
    const std::vector<FrameWindow>& windows = motionWindows();
    std::vector<PlainTimeline> plain;
    for (int n = 0; n < kNodes; ++n) {
        SpriteAnimationNode* node = new SpriteAnimationNode();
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
    std::vector<float> subject, baseline;  // nanoseconds per pass
    subject.reserve(state.max_iterations);
    baseline.reserve(state.max_iterations);
    bool subjectFirst = true;
    for (auto _ : state) {
        for (int pass = 0; pass < 2; ++pass) {
            const bool nodesNow = subjectFirst == (pass == 0);
            const auto start = Clock::now();
            if (nodesNow)
                for (SpriteAnimationNode* node : nodes) node->updateNode(kDt);
            else
                for (PlainTimeline& p : plain) p.step(kDt);
            benchmark::ClobberMemory();
            (nodesNow ? subject : baseline)
                .push_back(std::chrono::duration<float, std::nano>(Clock::now() - start).count());
        }
        subjectFirst = !subjectFirst;
    }
    const double subjectNs = tenthPercentile(subject), baselineNs = tenthPercentile(baseline);
    state.counters["subject_us_per_frame"] = subjectNs / 1000.0;
    state.counters["baseline_us_per_frame"] = baselineNs / 1000.0;
    state.counters["ratio"] = subjectNs / baselineNs;
    for (SpriteAnimationNode* node : nodes) node->release();
    engine::AutoreleasePool::getInstance()->clear();
    for (const std::string& p : pictures) std::remove(p.c_str());
    std::remove(pictures.front().substr(0, pictures.front().rfind('/')).c_str());
}

BENCHMARK(BM_SpriteAnimationUpdate500);

}  // namespace
