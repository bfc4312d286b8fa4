// WELL-512 step, weighted choice, uniform draw and the seeding seam.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <random>
#include <vector>

#include "KZEngine/ProbSelector.h"
#include "KZEngine/RandomRange.h"
#include "KZEngine/RandomSeed.h"
#include "KZEngine/Well512.h"

namespace {

// Every test leaves the sources as the game finds them.
class RandomSources : public ::testing::Test {
protected:
    void TearDown() override { kzResetRandomSources(); }
};

TEST(Well512, SeedFillsDoublingWordsModulo32Bits) {
    Well512 w(0x80000000u);
    const auto& s = w.getState();
    EXPECT_EQ(w.getIndex(), 0u);
    EXPECT_EQ(s[0], 0x80000000u);
    EXPECT_EQ(s[1], 100u);  // 2 * 2^31 wraps to 0, plus 100
    EXPECT_EQ(s[2], 300u);
    Well512 one(1u);
    const uint32_t expected[16] = {0x1,    0x66,   0x130,   0x2C4,   0x5EC,   0xC3C,   0x18DC,   0x321C,
                                   0x649C, 0xC99C, 0x1939C, 0x3279C, 0x64F9C, 0xC9F9C, 0x193F9C, 0x327F9C};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(one.getState()[i], expected[i]) << "word " << i;
}

// First step from the state seeded with 1, worked by hand:
//   a = s[0] = 0x1, c = s[13] = 0xC9F9C
//   b = a ^ c ^ (a << 16) ^ (c << 15) = 0x1 ^ 0xC9F9C ^ 0x10000 ^ 0x4FCE0000 = 0x4FC39F9D
//   c = s[9] = 0xC99C; c ^= c >> 11 (0x19)                                    -> c = 0xC985
//   a = b ^ c = 0x4FC35618, stored in s[0]
//   d = a ^ ((a << 5) & 0xDA442D24) = 0x4FC35618 ^ (0xF86AC300 & 0xDA442D24)
//     = 0x4FC35618 ^ 0xD8400100 = 0x97835718
//   index = (0 + 15) & 15 = 15; a = s[15] = 0x327F9C
//   v = a ^ b ^ d ^ (a << 2) ^ (b << 18) ^ (c << 28)
//     = 0x327F9C ^ 0x4FC39F9D ^ 0x97835718 ^ 0xC9FE70 ^ 0x7E740000 ^ 0x50000000 = 0xF6CF4969, in s[15]
//   m = (v * 16807) & 0x7FFFFF = 0x5C8C7F; k = m - 1 = 0x5C8C7E
//   result = (1.0f | k) - 1 = k / 2^23
// The next two steps (indexes 14 and 13) give k = 0x09D703 and 0x7D4C79 by the same working.
TEST(Well512, StepMatchesHandDerivation) {
    Well512 w(1u);
    EXPECT_EQ(w.GetFloatValue(), float(0x5C8C7E) / 8388608.0f);
    EXPECT_EQ(w.getIndex(), 15u);
    EXPECT_EQ(w.getState()[0], 0x4FC35618u);
    EXPECT_EQ(w.getState()[15], 0xF6CF4969u);
    EXPECT_EQ(w.GetFloatValue(), float(0x09D703) / 8388608.0f);
    EXPECT_EQ(w.getIndex(), 14u);
    EXPECT_EQ(w.GetFloatValue(), float(0x7D4C79) / 8388608.0f);
    EXPECT_EQ(w.getIndex(), 13u);
}

TEST(Well512, ZeroMantissaGivesNotANumberAndSelReturnsMinusOne) {
    // An all-zero state makes v = 0, so m = 0 and k wraps to all ones.
    Well512 w(1u);
    w.setState({}, 0);
    const float r = w.GetFloatValue();
    EXPECT_TRUE(std::isnan(r));
    const float ten[10] = {0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f};
    EXPECT_EQ(ProbSelector::choose(r, ten, 10), -1);
}

TEST(Well512, ValuesStayInUnitIntervalOverManyDraws) {
    Well512 w(12345u);
    float lo = 1.f, hi = 0.f;
    int nans = 0;
    for (int i = 0; i < 1000000; ++i) {
        const float r = w.GetFloatValue();
        if (std::isnan(r)) {
            ++nans;
            continue;
        }
        lo = std::min(lo, r);
        hi = std::max(hi, r);
    }
    EXPECT_GE(lo, 0.f);
    EXPECT_LE(hi, 1.f - std::ldexp(1.f, -22));
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    EXPECT_LE(nans, 3);  // one draw in 2^23 on average
}

TEST_F(RandomSources, GeneratorsMadeInTheSameSecondAgree) {
    kzSeedRandomSources(4242u);
    Well512 a, b;
    Well512 reference(4242u);
    for (int i = 0; i < 100; ++i) {
        const float r = reference.GetFloatValue();
        EXPECT_EQ(a.GetFloatValue(), r);
        EXPECT_EQ(b.GetFloatValue(), r);
    }
}

struct ChooseCase {
    const char* name;
    std::vector<float> weights;
    float r;
    int expected;
};

std::ostream& operator<<(std::ostream& os, const ChooseCase& c) {
    return os << c.name;
}

class Choose : public ::testing::TestWithParam<ChooseCase> {};

TEST_P(Choose, PicksFirstRunningSumAboveDraw) {
    const ChooseCase& c = GetParam();
    EXPECT_EQ(ProbSelector::choose(c.r, c.weights.data(), c.weights.size()), c.expected);
}

const float kLargestDraw = 1.f - std::ldexp(1.f, -22);

INSTANTIATE_TEST_SUITE_P(
    Cases, Choose,
    ::testing::Values(ChooseCase{"empty", {}, 0.f, -1}, ChooseCase{"zeroWeightSkipped", {0.f, 1.f}, 0.f, 1},
                      ChooseCase{"drawEqualToSumGoesOn", {0.5f, 0.5f}, 0.5f, 1},
                      ChooseCase{"totalBelowOneLeavesMinusOne", {0.2f, 0.3f}, 0.6f, -1},
                      ChooseCase{"beyondOneNeverReached", {0.6f, 0.6f, 5.f}, kLargestDraw, 1},
                      ChooseCase{"tenTenthsCoverLargestDraw",
                                 {0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f},
                                 kLargestDraw,
                                 9}),
    [](const ::testing::TestParamInfo<ChooseCase>& info) { return std::string(info.param.name); });

TEST_F(RandomSources, SmallLastWeightLosesTheOverhang) {
    // 0.3 + 0.3 + 0.3 + 0.001 = 0.901, so index 4 covers [0.901, 1): 9.9 %, not 10 %.
    kzSeedRandomSources(20240601u);
    const std::vector<float> weights = {0.3f, 0.3f, 0.3f, 0.001f, 0.1f};
    const int draws = 2000000;
    int counts[6] = {};
    for (int i = 0; i < draws; ++i) ++counts[ProbSelector::sel(weights) + 1];
    const double p4 = double(counts[5]) / draws;
    EXPECT_NEAR(p4, 0.099, 0.0005);  // sigma 0.0002; 0.1 lies five sigma away
    EXPECT_NEAR(double(counts[4]) / draws, 0.001, 0.0001);
    EXPECT_LE(counts[0], 3);  // -1 only from the rare not-a-number draw
}

TEST_F(RandomSources, VariadicFormEndsAtLaterZero) {
    kzSeedRandomSources(99u);
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(ProbSelector::sel(0.0, 1.0, 0.0), 1);
    int zeros = 0;
    const int draws = 200000;
    for (int i = 0; i < draws; ++i) zeros += ProbSelector::sel(0.7, 0.3, 0.0) == 0;
    EXPECT_NEAR(double(zeros) / draws, 0.7, 0.004);
    // Weights after the terminating zero are never read.
    for (int i = 0; i < 2000; ++i) ASSERT_NE(ProbSelector::sel(0.25, 0.0, 0.75), 1);
}

TEST_F(RandomSources, TenTenthsNeverGiveMinusOne) {
    kzSeedRandomSources(7u);
    const std::vector<float> ten(10, 0.1f);
    int misses = 0;
    for (int i = 0; i < 300000; ++i) misses += ProbSelector::sel(ten) == -1;
    EXPECT_EQ(misses, 0);
}

TEST_F(RandomSources, SeedingRestartsTheLongLivedSelectorStreams) {
    const std::vector<float> weights(8, 0.125f);
    auto run = [&] {
        std::vector<int> picks;
        for (int i = 0; i < 64; ++i) picks.push_back(ProbSelector::sel(weights));
        for (int i = 0; i < 64; ++i) picks.push_back(ProbSelector::sel(0.5, 0.25, 0.25, 0.0));
        return picks;
    };
    kzSeedRandomSources(31337u);
    const auto first = run();
    (void)run();  // the streams move on
    kzSeedRandomSources(31337u);
    EXPECT_EQ(run(), first);
    kzSeedRandomSources(31338u);
    EXPECT_NE(run(), first);
}

TEST_F(RandomSources, RandomRangeStaysInHalfOpenBounds) {
    kzSeedRandomSources(5u);
    double sum = 0;
    float lo = 5.f, hi = 1.f;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        const float v = randomRange(1.f, 5.f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        sum += v;
    }
    EXPECT_GE(lo, 1.f);
    EXPECT_LT(hi, 5.f);
    EXPECT_LT(lo, 1.01f);
    EXPECT_GT(hi, 4.99f);
    EXPECT_NEAR(sum / draws, 3.0, 0.05);
    EXPECT_EQ(randomRange(2.5f, 2.5f), 2.5f);
}

TEST_F(RandomSources, EachRandomRangeDrawIsFreshlySeededFromTheDevice) {
    kzSeedRandomSources(11u);
    // The seam's device stream is an MT19937 of the seed; each draw seeds its own twister from
    // one value of it and takes one canonical double (two outputs).
    std::mt19937 device(11u);
    for (int i = 0; i < 5; ++i) {
        std::mt19937 twister(static_cast<uint32_t>(device()));
        const double u = std::generate_canonical<double, 53>(twister);
        EXPECT_EQ(randomRange(10.f, 20.f), static_cast<float>(u * 10.0 + 10.0));
    }
    // Two calls in a row are unrelated rather than consecutive outputs of one stream.
    EXPECT_NE(randomRange(0.f, 1.f), randomRange(0.f, 1.f));
}

TEST_F(RandomSources, UnseededSourcesUseTheDeviceAndTheClock) {
    kzResetRandomSources();
    EXPECT_FALSE(kzRandomSourcesSeeded());
    const uint32_t before = static_cast<uint32_t>(time(nullptr));
    const uint32_t clock = kzWellClockSeed();
    EXPECT_GE(clock, before);
    EXPECT_LE(clock, before + 2u);
    std::vector<uint32_t> values;
    for (int i = 0; i < 4; ++i) values.push_back(kzRandomDeviceValue());
    EXPECT_FALSE(values[0] == values[1] && values[1] == values[2] && values[2] == values[3]);
}

TEST_F(RandomSources, Lrand48FollowsTheSeamAndResetsToItsUnseededStart) {
    kzSeedRandomSources(2024u);
    const long a = lrand48(), b = lrand48();
    srand48(2024);
    EXPECT_EQ(lrand48(), a);
    EXPECT_EQ(lrand48(), b);
    // Unseeded, the C library starts from X = 0 with X' = (0x5DEECE66D X + 0xB) mod 2^48 and
    // returns X' >> 17: X1 = 11 gives 0, X2 = 277363943098 gives 2116118.
    kzResetRandomSources();
    EXPECT_EQ(lrand48(), 0);
    EXPECT_EQ(lrand48(), 2116118);
}

TEST_F(RandomSources, ReadingTheDrawsSoFarDrawsNothing) {
    // The state digest reads lrand48's state and the draw count; neither reading may move a stream.
    kzResetRandomSources();
    EXPECT_EQ(kzLrand48State(), 0u);
    lrand48();
    EXPECT_EQ(kzLrand48State(), 11u) << "X1 = 11, as above";
    EXPECT_EQ(kzLrand48State(), 11u);
    EXPECT_EQ(lrand48(), 2116118);
    const uint64_t before = kzRandomDrawCount();
    randomRange(0.f, 1.f);
    ProbSelector::sel(0.5, 0.5, 0.0);
    EXPECT_EQ(kzRandomDrawCount(), before + 2);
}

}  // namespace
