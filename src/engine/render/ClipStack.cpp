/*
 * Flips a y-up rectangle into top-down pixel rows, rounding its edges, not its size.
 */
#include "engine/render/ClipStack.h"

#include <cmath>

namespace engine {

PixelRect pixelsOf(const Rect& r, float frameHeight) {
    const int x0 = static_cast<int>(std::lround(r.getMinX())),
              x1 = static_cast<int>(std::lround(r.getMaxX()));
    const int top = static_cast<int>(std::lround(frameHeight - r.getMaxY()));
    const int bottom = static_cast<int>(std::lround(frameHeight - r.getMinY()));
    // Rectangles sharing an edge stay flush: x 0 to 1.5 and 1.5 to 3 become 2 and 1 wide.
    return PixelRect{x0, top, x1 - x0, bottom - top};
}

}  // namespace engine
