// Letterbox arithmetic, shared by drawing (output pixels) and input (window coordinates).
#include "desktop/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace desktop {

// Computes where the 2:3 canvas lies inside a frame and where that canvas lands in an output, then
// maps points and rectangles between the two. canvasIn picks the part of the frame to show, and
// fit stores it as source together with the offset and scale that contains, toFrame and toOutput
// share. For a 1080 x 1920 frame the factor is min(1.6875, 2), so the canvas is 1080 x 1620
// starting at y 150.
engine::Rect canvasIn(const engine::Size& frame) {
    const float k = std::min(frame.width / kCanvasWidth, frame.height / kCanvasHeight);
    const float w = std::min(frame.width, std::round(kCanvasWidth * k));
    const float h = std::min(frame.height, std::round(kCanvasHeight * k));
    return {std::round((frame.width - w) * 0.5f), std::round((frame.height - h) * 0.5f), w, h};
}

Letterbox Letterbox::fit(const engine::Size& frame, const engine::Size& output, const engine::Size& window) {
    Letterbox box;
    box.frame = frame;
    // An empty frame or output gets scale 0, which contains answers with false and toFrame with
    // ZERO instead of dividing by it.
    if (frame.width <= 0.f || frame.height <= 0.f || output.width <= 0.f || output.height <= 0.f) {
        box.scale = 0.f;
        return box;
    }
    box.source = canvasIn(frame);
    const engine::Size& shownPart = box.source.size;
    box.scale = std::min(output.width / shownPart.width, output.height / shownPart.height);
    box.x = std::floor((output.width - shownPart.width * box.scale) * 0.5f);
    box.y = std::floor((output.height - shownPart.height * box.scale) * 0.5f);
    if (window.width > 0.f) box.pixelsPerPoint = output.width / window.width;
    return box;
}

Letterbox Letterbox::whole(const engine::Size& frame) {
    Letterbox box;
    box.frame = frame;
    box.source = engine::Rect(0.f, 0.f, frame.width, frame.height);
    return box;
}

bool Letterbox::contains(const engine::Vec2& windowPoint) const {
    engine::Vec2 p = windowPoint * pixelsPerPoint;
    engine::Size s = shown();
    // The left and top edges count as inside, the right and bottom ones do not.
    return scale > 0.f && p.x >= x && p.y >= y && p.x < x + s.width && p.y < y + s.height;
}

engine::Vec2 Letterbox::toFrame(const engine::Vec2& windowPoint) const {
    if (scale <= 0.f) return engine::Vec2::ZERO;
    engine::Vec2 p = windowPoint * pixelsPerPoint;
    float fx = source.getMinX() + (p.x - x) / scale, fy = source.getMinY() + (p.y - y) / scale;
    return {std::clamp(fx, source.getMinX(), source.getMaxX()),
            std::clamp(fy, source.getMinY(), source.getMaxY())};
}

engine::Rect Letterbox::toOutput(const engine::Rect& r) const {
    return {x + (r.getMinX() - source.getMinX()) * scale, y + (r.getMinY() - source.getMinY()) * scale,
            r.size.width * scale, r.size.height * scale};
}

engine::Size defaultWindowSize(const engine::Size& frame, const engine::Size& usable) {
    if (usable.width <= 0.f || usable.height <= 0.f) return frame;
    // Leave room for the title bar and panels the usable area does not account for.
    float room = 0.92f;
    // The 1 keeps a small frame from being enlarged. A 1080 x 1920 frame on a usable 1920 x 1080
    // gets 1080 * 0.92 / 1920 = 0.5175, hence 559 x 994.
    float k = std::min({1.f, usable.width * room / frame.width, usable.height * room / frame.height});
    return {std::round(frame.width * k), std::round(frame.height * k)};
}

}  // namespace desktop
