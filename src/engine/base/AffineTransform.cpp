/*
 * Defines the shared identity transform and maps a rectangle to the upright box around its
 * transformed corners.
 */
#include "engine/base/AffineTransform.h"

namespace engine {

const AffineTransform AffineTransform::IDENTITY{};

// All four corners are needed: after a rotation any of them may hold an extreme.
Rect AffineTransform::applyToRect(const Rect& r) const {
    Vec2 p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                 apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
    return boundsOf(p, 4);
}

}  // namespace engine
