// WELL-512 pseudo-random generator giving floats in [0, 1), seeded from the clock.
#pragma once

#include <array>
#include <cstdint>

class Well512 {
public:
    /// Seeds from the clock's seconds (through the random seam, so tests can fix them).
    Well512();
    /// Seeds as if the clock read `seconds`.
    explicit Well512(uint32_t seconds);
    ~Well512() = default;

    /// Restarts the stream as if the clock read `seconds`.
    void seed(uint32_t seconds);
    /// Installs a raw state and position; for checking the step against known states.
    void setState(const std::array<uint32_t, 16>& words, unsigned index);
    const std::array<uint32_t, 16>& getState() const { return state; }
    unsigned getIndex() const { return index; }

    /// One WELL step turned into a float in [0, 1 - 2^-22]; not a number once in 2^23 draws.
    float GetFloatValue();

private:
    std::array<uint32_t, 16> state{};
    unsigned index = 0;
};
