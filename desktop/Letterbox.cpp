// Letterbox arithmetic, shared by drawing (output pixels) and input (window coordinates).
#include "desktop/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace desktop {

// The smaller ratio wins so that the whole frame fits. A frame of 800x480 in an output of
// 1920x1080 gives min(2.4, 2.25) = 2.25, is shown at 1800x1080 and gets x = 60, y = 0.
Letterbox Letterbox::fit(const engine::Size& frame, const engine::Size& output, const engine::Size& window) {
    Letterbox box;
    box.frame = frame;
    if (frame.width <= 0.f || frame.height <= 0.f || output.width <= 0.f || output.height <= 0.f) {
        // A scale of zero marks a box that shows nothing; contains() and toFrame() both test for
        // it, which also keeps toFrame() from dividing by zero.
        box.scale = 0.f;
        return box;
    }
    box.scale = std::min(output.width / frame.width, output.height / frame.height);
    box.x = std::floor((output.width - frame.width * box.scale) * 0.5f);
    box.y = std::floor((output.height - frame.height * box.scale) * 0.5f);
    // On a high-density display this is above 1, for example 2 for 2560 pixels across 1280 window
    // units.
    if (window.width > 0.f) box.pixelsPerPoint = output.width / window.width;
    return box;
}

bool Letterbox::contains(const engine::Vec2& windowPoint) const {
    engine::Vec2 p = windowPoint * pixelsPerPoint;
    engine::Size s = shown();
    // The right and bottom edges are outside.
    return scale > 0.f && p.x >= x && p.y >= y && p.x < x + s.width && p.y < y + s.height;
}

engine::Vec2 Letterbox::toFrame(const engine::Vec2& windowPoint) const {
    if (scale <= 0.f) return engine::Vec2::ZERO;
    engine::Vec2 p = windowPoint * pixelsPerPoint;
    float fx = (p.x - x) / scale, fy = (p.y - y) / scale;
    return {std::clamp(fx, 0.f, frame.width), std::clamp(fy, 0.f, frame.height)};
}

engine::Size defaultWindowSize(const engine::Size& frame, const engine::Size& usable) {
    if (usable.width <= 0.f || usable.height <= 0.f) return frame;
    // Leave room for the title bar and panels the usable area does not account for.
    float room = 0.92f;
    // The 1 keeps the frame from being enlarged. A frame of 1840x920 in a usable 1000x1000 gives
    // min(1, 0.5, 1) = 0.5, so 920x460.
    float k = std::min({1.f, usable.width * room / frame.width, usable.height * room / frame.height});
    return {std::round(frame.width * k), std::round(frame.height * k)};
}

}  // namespace desktop
