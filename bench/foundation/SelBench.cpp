// Weighted choice among ten weights against a plain loop doing the same WELL step and running sum.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

#include "KZEngine/ProbSelector.h"
#include "KZEngine/RandomSeed.h"

namespace {

using Clock = std::chrono::steady_clock;
// Calls per timed batch, so that the cost of reading the clock is spread over 1000 calls.
constexpr int kBatch = 1000;

// The generator's arithmetic written out inline, with no call, no copy and no lazy stream.
struct PlainWell {
    std::array<uint32_t, 16> s{};
    unsigned i = 0;
    explicit PlainWell(uint32_t seed) {
        for (uint32_t& w : s) {
            w = seed;
            // Seed 1 fills the state with 1, 102, 304, 708 and so on; unsigned arithmetic wraps on
            // overflow.
            seed = 2u * seed + 100u;
        }
    }
    float next() {
        uint32_t a = s[i], c = s[(i + 13) & 15];
        const uint32_t b = a ^ c ^ (a << 16) ^ (c << 15);
        c = s[(i + 9) & 15];
        c ^= c >> 11;
        a = s[i] = b ^ c;
        const uint32_t d = a ^ ((a << 5) & 0xDA442D24u);
        // Steps back one slot, from 0 to 15. The new word just stored stays behind, and the slot
        // reached here is read before v replaces it.
        i = (i + 15) & 15;
        a = s[i];
        const uint32_t v = a ^ b ^ d ^ (a << 2) ^ (b << 18) ^ (c << 28);
        s[i] = v;
        // The low 23 bits of the product, less one, become the fraction of a float with the
        // exponent of 1.0. A masked value of 0x400001 gives 0x3FC00000, which is 1.5, so the
        // result is 0.5.
        const uint32_t bits = 0x3F800000u | (((v * 16807u) & 0x7FFFFFu) - 1u);
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f - 1.f;
    }
};

// Returns the first index whose running sum exceeds the draw. With the weights used below, a draw
// of 0.2 passes the sums 0.05 and 0.15 and stops at 0.3, giving index 2. A zero weight is not
// chosen, as it leaves the sum unchanged; a draw not below the total gives -1.
int plainChoose(PlainWell& w, const float* weights, int n) {
    const float r = w.next();
    float sum = 0.f;
    for (int k = 0; k < n; ++k) {
        sum += weights[k];
        if (r < sum) return k;
    }
    return -1;
}

// Both times are sums over the whole run, hence the division by iterations times kBatch. The ratio
// needs none, since both sides made the same number of calls; above 1 the subject is slower.
void reportRatio(benchmark::State& state, double subjectNs, double baselineNs) {
    const double calls = double(state.iterations()) * kBatch;
    state.counters["subject_ns"] = subjectNs / calls;
    state.counters["baseline_ns"] = baselineNs / calls;
    state.counters["ratio"] = subjectNs / baselineNs;
}

void BM_SelVectorTenWeights(benchmark::State& state) {
    kzSeedRandomSources(1u);
    // Built once outside the timed loop, so its allocation is not counted.
    const std::vector<float> weights = {0.05f, 0.1f, 0.15f, 0.1f, 0.05f, 0.2f, 0.1f, 0.05f, 0.1f, 0.1f};
    PlainWell plain(1u);
    double subject = 0, baseline = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int k = 0; k < kBatch; ++k) benchmark::DoNotOptimize(ProbSelector::sel(weights));
        const auto t1 = Clock::now();
        for (int k = 0; k < kBatch; ++k) benchmark::DoNotOptimize(plainChoose(plain, weights.data(), 10));
        const auto t2 = Clock::now();
        // The reading t1 ends one batch and starts the other, so both are timed back to back in
        // each iteration.
        subject += std::chrono::duration<double, std::nano>(t1 - t0).count();
        baseline += std::chrono::duration<double, std::nano>(t2 - t1).count();
    }
    reportRatio(state, subject, baseline);
    kzResetRandomSources();
}
BENCHMARK(BM_SelVectorTenWeights);

void BM_SelVariadicTenWeights(benchmark::State& state) {
    kzSeedRandomSources(1u);
    const float weights[10] = {0.05f, 0.1f, 0.15f, 0.1f, 0.05f, 0.2f, 0.1f, 0.05f, 0.1f, 0.1f};
    PlainWell plain(1u);
    double subject = 0, baseline = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int k = 0; k < kBatch; ++k) {
            // The ten weights of the array above, then a closing 0.0; plainChoose takes a count
            // instead.
            benchmark::DoNotOptimize(
                ProbSelector::sel(0.05, 0.1, 0.15, 0.1, 0.05, 0.2, 0.1, 0.05, 0.1, 0.1, 0.0));
        }
        const auto t1 = Clock::now();
        for (int k = 0; k < kBatch; ++k) benchmark::DoNotOptimize(plainChoose(plain, weights, 10));
        const auto t2 = Clock::now();
        subject += std::chrono::duration<double, std::nano>(t1 - t0).count();
        baseline += std::chrono::duration<double, std::nano>(t2 - t1).count();
    }
    reportRatio(state, subject, baseline);
    kzResetRandomSources();
}
BENCHMARK(BM_SelVariadicTenWeights);

}  // namespace
