// The two sel forms, each with its own lazily created generator.
#include "KZEngine/ProbSelector.h"

#include <cstdarg>

#include "KZEngine/RandomSeed.h"
#include "KZEngine/Well512.h"

namespace {

// A generator created on first use that restarts whenever the random seam is seeded or reset,
// so a seeded run draws the same stream however long the process has lived.
struct SelectorStream {
    Well512 well;
    uint32_t epoch = kzRandomSeedEpoch();

    float next() {
        const uint32_t now = kzRandomSeedEpoch();
        if (now != epoch) {
            epoch = now;
            well.seed(kzWellClockSeed());
        }
        kzCountRandomDraw();
        return well.GetFloatValue();
    }
};

SelectorStream& vectorStream() {
    static SelectorStream stream;
    return stream;
}

SelectorStream& variadicStream() {
    static SelectorStream stream;
    return stream;
}

}  // namespace

int ProbSelector::choose(float r, const float* weights, std::size_t count) {
    float sum = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        sum += weights[i];
        if (r < sum) return static_cast<int>(i);
    }
    return -1;
}

int ProbSelector::sel(std::vector<float> weights) {
    const float r = vectorStream().next();
    return choose(r, weights.data(), weights.size());
}

int ProbSelector::sel(double first, ...) {
    const float r = variadicStream().next();
    // The running sum needs each weight in turn, so the arguments are read as they are summed.
    float sum = static_cast<float>(first);
    if (r < sum) return 0;
    va_list args;
    va_start(args, first);
    int index = 1;
    int result = -1;
    for (;;) {
        const double w = va_arg(args, double);
        if (w == 0.0) break;
        sum += static_cast<float>(w);
        if (r < sum) {
            result = index;
            break;
        }
        ++index;
    }
    va_end(args);
    return result;
}
