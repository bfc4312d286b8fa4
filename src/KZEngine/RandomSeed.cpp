// Seeded and default random sources behind the game's draws.
#include "KZEngine/RandomSeed.h"

#include <cstdlib>
#include <ctime>
#include <random>

namespace {

struct SeedState {
    bool seeded = false;
    uint32_t seed = 0;
    uint32_t epoch = 0;
    uint64_t draws = 0;
    std::mt19937 deviceStream;
};

SeedState& state() {
    static SeedState s;
    return s;
}

}  // namespace

void kzSeedRandomSources(uint32_t seed) {
    SeedState& s = state();
    s.seeded = true;
    s.seed = seed;
    s.deviceStream.seed(seed);
    ++s.epoch;
    srand48(static_cast<long>(seed));
}

void kzResetRandomSources() {
    SeedState& s = state();
    s.seeded = false;
    ++s.epoch;
    // The C library starts lrand48 from an all-zero state with the standard multiplier and
    // increment, which is exactly what seed48 installs for a zero seed.
    unsigned short zero[3] = {0, 0, 0};
    seed48(zero);
}

bool kzRandomSourcesSeeded() {
    return state().seeded;
}

uint32_t kzWellClockSeed() {
    const SeedState& s = state();
    if (s.seeded) return s.seed;
    return static_cast<uint32_t>(time(nullptr));
}

uint32_t kzRandomDeviceValue() {
    SeedState& s = state();
    ++s.draws;
    if (s.seeded) return static_cast<uint32_t>(s.deviceStream());
    // The platform's default device: libc++ (the phone's and the browser's C++ library) reads a
    // token as a file to open, and has no file named "default".
    std::random_device device;
    return static_cast<uint32_t>(device());
}

uint32_t kzRandomSeedEpoch() {
    return state().epoch;
}

void kzCountRandomDraw() {
    ++state().draws;
}

uint64_t kzRandomDrawCount() {
    return state().draws;
}

uint64_t kzLrand48State() {
    // seed48 hands back the state it replaces; putting that state straight back leaves the stream
    // as it was (the multiplier and increment are the standard ones, which seed48 reinstalls).
    unsigned short probe[3] = {0, 0, 0};
    const unsigned short* old = seed48(probe);
    unsigned short saved[3] = {old[0], old[1], old[2]};
    seed48(saved);
    return static_cast<uint64_t>(saved[0]) | static_cast<uint64_t>(saved[1]) << 16 |
           static_cast<uint64_t>(saved[2]) << 32;
}
