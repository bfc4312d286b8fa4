// A picture in memory: straight-alpha RGBA, 8 bits a channel, rows top to bottom, no padding.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

/// Pictures wider or higher than this are refused: no texture that large exists on a phone, and a
/// file's own numbers must not decide how much memory is taken.
constexpr int kMaxPictureSide = 8192;

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes

    Image() = default;
    /// A picture of w x h pixels, all transparent black.
    Image(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4, 0) {}
    bool empty() const { return width <= 0 || height <= 0; }
    /// The four bytes of pixel (x, y), y counted from the top.
    uint8_t* pixel(int x, int y) { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
    const uint8_t* pixel(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

}  // namespace engine
