// Which parts of a picture a renderer has to draw, and how: rectangles of fully opaque pixels are
// copied without blending, rectangles holding translucent pixels are blended, and the fully
// transparent rest is not drawn at all. Found once, when the picture is made.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Image.h"

namespace engine {

/// A rectangle of a picture's pixels (rows counted down from the top) and how it is drawn.
struct OpacityRun {
    int x = 0, y = 0, w = 0, h = 0;
    bool opaque = false;  // every pixel has full alpha: drawn without blending at full opacity

    bool operator==(const OpacityRun& o) const {
        return x == o.x && y == o.y && w == o.w && h == o.h && opaque == o.opaque;
    }
};

/// The runs of a picture: disjoint rectangles covering every pixel that is not fully transparent.
/// Where splitting a part off costs more than the pixels it spares (a draw call against blending a
/// few pixels), the part stays in a blended run.
using OpacityRuns = std::vector<OpacityRun>;

/// Whether runs cover a width x height picture with one opaque run.
bool opaqueThroughout(const OpacityRuns& runs, int width, int height);

/// The runs of a width x height picture whose rows start pitch bytes apart, four bytes a pixel with
/// the alpha fourth (RGBA, or ARGB in memory order B G R A).
OpacityRuns findOpacityRuns(const uint8_t* pixels, int width, int height, int pitch);
/// The runs of image.
OpacityRuns findOpacityRuns(const Image& image);

/// The runs for a picture drawn scaled with linear filtering, where a drawn pixel mixes a texel
/// with its neighbours: a pixel counts as opaque or transparent only when its eight neighbours
/// are too (the picture's edge counts as its own pixels, as edge clamping samples them).
OpacityRuns findFilteredOpacityRuns(const Image& image);

}  // namespace engine
