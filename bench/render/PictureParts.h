// Exact ways of cutting a picture into the parts that must be drawn, for the baselines to choose
// from: every pixel that is not fully transparent lies in exactly one part, and a part marked opaque
// holds only opaque pixels. Written apart from the engine's opacity runs, so that the baselines do
// not repeat its choices.
#pragma once

#include <cstdint>
#include <vector>

namespace bench {

struct Part {
    int x, y, w, h;
    bool opaque;
};

enum class Cut {
    WHOLE,    // one part: opaque if every pixel is
    ROWS,     // each row's runs, rows with the same runs as one
    TILES_4,  // square tiles of 4, 8, 16 or 32 pixels, neighbours of a kind joined
    TILES_8,
    TILES_16,
    TILES_32,
};
constexpr Cut kEveryCut[] = {Cut::WHOLE, Cut::ROWS, Cut::TILES_4, Cut::TILES_8, Cut::TILES_16, Cut::TILES_32};

/// The parts of a w x h picture (rows pitch bytes apart, alpha the fourth byte of each pixel) cut as
/// cut says. Filtered: for a picture drawn scaled with linear filtering, a pixel counts as opaque or
/// transparent only when its eight neighbours are too.
std::vector<Part> cutPicture(const uint8_t* pixels, int w, int h, int pitch, Cut cut, bool filtered);

}  // namespace bench
