/*
 * Moves a touch, keeping its last location as the previous one; at first both are equal.
 */
#include "engine/input/Touch.h"

namespace engine {

void Touch::setTouchInfo(int id, const Vec2& location, float viewHeight) {
    _id = id;
    _viewHeight = viewHeight;
    _previous = _started ? _location : location;
    _location = location;
    _started = true;
}

}  // namespace engine
