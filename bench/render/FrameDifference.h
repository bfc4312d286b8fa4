// How far apart two drawn frames are, for the benchmarks' check that a baseline draws the same
// pixels as the renderer it is measured against. Frames of different sizes, or empty ones, are no
// match at all: a comparison that cannot fail proves nothing.
#pragma once

#include <SDL.h>

#include "engine/render/Image.h"

namespace bench {

struct FrameDifference {
    bool comparable = false;  // both frames hold pixels, the same number of them
    int largest = 0;          // the largest difference of one channel of one pixel
    double share = 0;         // of the pixels where some channel differs by more than a tolerance
};

/// Compares every channel of every pixel; share counts differences beyond tolerance.
FrameDifference compareFrames(const engine::Image& a, const engine::Image& b, int tolerance);

/// Whether difference shows the same frame: comparable, with no channel further off than largest.
inline bool sameFrame(const FrameDifference& difference, int largest) {
    return difference.comparable && difference.largest <= largest;
}

/// The pixels of an RGBA32 surface (taken over: freed), empty for none.
engine::Image imageOf(SDL_Surface* surface);

}  // namespace bench
