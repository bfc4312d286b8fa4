/*
 * Sorts pixels by alpha into clear, solid and mixed, then covers what is not clear with
 * rectangles. cutPicture gets one kind per pixel from kinds, uses that grid as it is or folds it
 * into square tiles, and hands it to joinCells, which merges equal neighbours along a row and then
 * downwards. A whole cut folds everything into one kind and skips the joining. Nothing is kept
 * between calls.
 */
#include "bench/render/PictureParts.h"

#include <algorithm>

namespace bench {

namespace {

constexpr uint8_t kClear = 0, kSolid = 1, kMixed = 2;

// Mixed absorbs: once two kinds differ the result stays mixed, so a group folded in any order ends
// solid or clear only if all its members were.
uint8_t meet(uint8_t a, uint8_t b) {
    return a == b ? a : kMixed;
}

// The kind of every pixel, rows top to bottom.
std::vector<uint8_t> kinds(const uint8_t* pixels, int w, int h, int pitch, bool filtered) {
    std::vector<uint8_t> k(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t a = pixels[static_cast<std::size_t>(y) * pitch + x * 4 + 3];
            k[static_cast<std::size_t>(y) * w + x] = a == 0 ? kClear : a == 255 ? kSolid : kMixed;
        }
    if (!filtered) return k;
    // The result needs an array of its own, since later pixels still read their neighbours' first
    // kinds; done in place, one mixed pixel would spread to the right and down.
    std::vector<uint8_t> f(k.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t m = k[static_cast<std::size_t>(y) * w + x];
            for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, h - 1); ++ny)
                for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, w - 1); ++nx)
                    m = meet(m, k[static_cast<std::size_t>(ny) * w + nx]);
            f[static_cast<std::size_t>(y) * w + x] = m;
        }
    return f;
}

// Rows of cells (each cellW x cellH pixels of the picture, the last ones cut short), kind by kind:
// each row's runs of one kind, and a run continued from the row above when it is the same.
std::vector<Part> joinCells(const std::vector<uint8_t>& cells, int columns, int rows, int cell, int w,
                            int h) {
    std::vector<Part> parts;
    // Indexes into parts of the runs that end at the previous row and of those in this one;
    // indexes, because push_back may move the parts in memory.
    std::vector<std::size_t> above, here;
    for (int r = 0; r < rows; ++r) {
        here.clear();
        const int y = r * cell, ph = std::min(cell, h - y);
        for (int c = 0; c < columns;) {
            const uint8_t kind = cells[static_cast<std::size_t>(r) * columns + c];
            int end = c + 1;
            while (end < columns && cells[static_cast<std::size_t>(r) * columns + end] == kind) ++end;
            // The last column may be narrower: with w 10 and cells of 4, the third cell starts at
            // 8 and gets min(12, 10) - 8 = 2 pixels.
            const int x = c * cell, pw = std::min(end * cell, w) - x;
            c = end;
            if (kind == kClear) continue;
            const Part part{x, y, pw, ph, kind == kSolid};
            auto same = std::find_if(above.begin(), above.end(), [&](std::size_t i) {
                return parts[i].x == part.x && parts[i].w == part.w && parts[i].opaque == part.opaque;
            });
            if (same != above.end()) {
                parts[*same].h += ph;
                here.push_back(*same);
            } else {
                here.push_back(parts.size());
                parts.push_back(part);
            }
        }
        above.swap(here);
    }
    return parts;
}

}  // namespace

std::vector<Part> cutPicture(const uint8_t* pixels, int w, int h, int pitch, Cut cut, bool filtered) {
    if (w <= 0 || h <= 0) return {};
    const std::vector<uint8_t> k = kinds(pixels, w, h, pitch, filtered);
    if (cut == Cut::WHOLE) {
        uint8_t all = k[0];
        for (uint8_t v : k) all = meet(all, v);
        if (all == kClear) return {};
        return {Part{0, 0, w, h, all == kSolid}};
    }
    if (cut == Cut::ROWS) return joinCells(k, w, h, 1, w, h);
    const int cell = cut == Cut::TILES_4 ? 4 : cut == Cut::TILES_8 ? 8 : cut == Cut::TILES_16 ? 16 : 32;
    const int columns = (w + cell - 1) / cell, rows = (h + cell - 1) / cell;
    std::vector<uint8_t> cells(static_cast<std::size_t>(columns) * rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // A single differing pixel makes the tile mixed, so it is drawn whole and blended; a
            // tile is left out only when all of it is clear.
            uint8_t m = k[static_cast<std::size_t>(r * cell) * w + c * cell];
            for (int y = r * cell; y < std::min((r + 1) * cell, h); ++y)
                for (int x = c * cell; x < std::min((c + 1) * cell, w); ++x)
                    m = meet(m, k[static_cast<std::size_t>(y) * w + x]);
            cells[static_cast<std::size_t>(r) * columns + c] = m;
        }
    return joinCells(cells, columns, rows, cell, w, h);
}

}  // namespace bench
