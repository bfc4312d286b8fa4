// Fitting the game's frame into a window of any size with bars, and mapping window points back.
#pragma once

#include "engine/base/Types.h"

namespace desktop {

struct Letterbox {
    engine::Size frame;          // the game's frame size
    float x = 0.f;               // left of the frame in output pixels
    float y = 0.f;               // top of the frame in output pixels (y down)
    float scale = 1.f;           // output pixels per frame pixel
    float pixelsPerPoint = 1.f;  // output pixels per window coordinate (above 1 on high-density screens)

    /// The largest centred rectangle of the frame's shape inside an output of that many pixels.
    /// window is the same area in window coordinates (the ones mouse events use); empty: the same.
    static Letterbox fit(const engine::Size& frame, const engine::Size& output,
                         const engine::Size& window = engine::Size::ZERO);
    /// Width and height of the frame on screen, in output pixels.
    engine::Size shown() const { return frame * scale; }
    /// Whether the window point (y down) falls on the frame.
    bool contains(const engine::Vec2& windowPoint) const;
    /// The frame point (view coordinates: pixels, y down) under a window point, clamped to the frame.
    engine::Vec2 toFrame(const engine::Vec2& windowPoint) const;
};

/// Window size for the frame at start: the frame itself when it fits in the usable screen area,
/// otherwise the frame scaled down to fit (both sides kept in proportion).
engine::Size defaultWindowSize(const engine::Size& frame, const engine::Size& usableScreen);

}  // namespace desktop
