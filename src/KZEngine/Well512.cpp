// WELL-512 step and its float mapping.
#include "KZEngine/Well512.h"

#include <cstring>

#include "KZEngine/RandomSeed.h"

Well512::Well512() {
    seed(kzWellClockSeed());
}

Well512::Well512(uint32_t seconds) {
    seed(seconds);
}

void Well512::seed(uint32_t seconds) {
    index = 0;
    uint32_t s = seconds;
    for (uint32_t& word : state) {
        word = s;
        s = 2u * s + 100u;
    }
}

void Well512::setState(const std::array<uint32_t, 16>& words, unsigned newIndex) {
    state = words;
    index = newIndex & 15u;
}

float Well512::GetFloatValue() {
    uint32_t a = state[index];
    uint32_t c = state[(index + 13u) & 15u];
    const uint32_t b = a ^ c ^ (a << 16) ^ (c << 15);
    c = state[(index + 9u) & 15u];
    c ^= c >> 11;
    a = state[index] = b ^ c;
    const uint32_t d = a ^ ((a << 5) & 0xDA442D24u);
    index = (index + 15u) & 15u;
    a = state[index];
    const uint32_t v = a ^ b ^ d ^ (a << 2) ^ (b << 18) ^ (c << 28);
    state[index] = v;

    // Mantissa bits under the exponent of 1.0f give a float in [1, 2); m == 0 wraps k to all
    // ones, which is a NaN pattern and is kept as such.
    const uint32_t m = (v * 16807u) & 0x7FFFFFu;
    const uint32_t k = m - 1u;
    const uint32_t bits = 0x3F800000u | k;
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f - 1.0f;
}
