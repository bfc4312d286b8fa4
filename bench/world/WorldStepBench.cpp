// Allocations in the game's own steps during a seeded autopilot run: every heap allocation made
// while the game steps (the pilot's own looking excluded), split into steady steps (no actor
// added or removed, no rows laid, no fever change, no pause) and the rest. Each repetition plays a
// new game; the first is the one a new process plays, with nothing loaded or made before it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <new>

#include "app/AppManager.h"
#include "bench/support/PilotedGame.h"
#include "game/GameTiledLayer.h"
#include "game/PlayerNode.h"

namespace {

// Counted only while a game step runs.
bool counting = false;
long allocations = 0;

}  // namespace

// The replacement pair is malloc and free underneath, which GCC cannot tell from a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    if (counting) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

constexpr int kPlaySteps = 6000;  // steps of play measured (about 100 s of runs)

struct Shape {
    std::size_t tiles = 0, monsters = 0, items = 0;
    int laidRows = 0;
    bool fever = false;
    bool paused = false;  // the tutorial stops the world
    bool operator==(const Shape& o) const {
        return tiles == o.tiles && monsters == o.monsters && items == o.items && laidRows == o.laidRows &&
               fever == o.fever && paused == o.paused;
    }
};

Shape shapeOf(const GameTiledLayer* w) {
    return {w->tiles.size(),
            w->monsters.size(),
            w->items.size(),
            static_cast<int>(w->laidRows),
            w->player->feverTime != 0.f,
            AppManager::getInstance()->paused};
}

void BM_WorldStepAllocations(benchmark::State& state) {
    long steadySteps = 0, steadyAllocating = 0, steadyAllocations = 0, steadyMost = 0, otherSteps = 0,
         otherAllocations = 0;
    for (auto _ : state) {
        bench::PilotedGame game(7, nullptr);
        for (int played = 0; played < kPlaySteps;) {
            game.act();
            const bool before = game.playing();
            const Shape from = before ? shapeOf(game.world()) : Shape();
            allocations = 0;
            counting = true;
            const bool running = game.advance();
            counting = false;
            if (!running) break;
            if (!before || !game.playing()) continue;
            ++played;
            if (shapeOf(game.world()) == from) {
                ++steadySteps;
                if (allocations > 0) ++steadyAllocating;
                steadyAllocations += allocations;
                steadyMost = std::max(steadyMost, allocations);
            } else {
                ++otherSteps;
                otherAllocations += allocations;
            }
        }
    }
    state.counters["steady_steps"] = static_cast<double>(steadySteps);
    state.counters["steady_steps_allocating"] = static_cast<double>(steadyAllocating);
    state.counters["steady_allocations_per_step"] =
        steadySteps ? static_cast<double>(steadyAllocations) / static_cast<double>(steadySteps) : 0.0;
    state.counters["steady_allocations_most"] = static_cast<double>(steadyMost);
    state.counters["other_steps"] = static_cast<double>(otherSteps);
    state.counters["other_allocations_per_step"] =
        otherSteps ? static_cast<double>(otherAllocations) / static_cast<double>(otherSteps) : 0.0;
}
BENCHMARK(BM_WorldStepAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
