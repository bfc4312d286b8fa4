// Fitting the game's picture into a window of any size with bars, and mapping window points back.
// The game centres its 640 x 960 canvas in whatever frame it lays out for; a window shows that
// canvas, not the frame's own bars around it, so a resized window is filled as far as 2:3 allows.
#pragma once

#include "engine/base/Types.h"

namespace desktop {

/// The game's design canvas, which it fits centred into any frame.
constexpr float kCanvasWidth = 640.f, kCanvasHeight = 960.f;

/// Where the game draws its canvas in a frame of that size, in whole frame pixels (y down).
engine::Rect canvasIn(const engine::Size& frame);

struct Letterbox {
    engine::Size frame;          // the game's frame size
    engine::Rect source;         // the part of the frame shown: its canvas (frame pixels, y down)
    float x = 0.f;               // left of the shown picture in output pixels
    float y = 0.f;               // top of the shown picture in output pixels (y down)
    float scale = 1.f;           // output pixels per frame pixel
    float pixelsPerPoint = 1.f;  // output pixels per window coordinate (above 1 on high-density screens)

    /// The frame's canvas as large as fits, centred, in an output of that many pixels.
    /// window is the same area in window coordinates (the ones mouse events use); empty: the same.
    static Letterbox fit(const engine::Size& frame, const engine::Size& output,
                         const engine::Size& window = engine::Size::ZERO);
    /// The whole frame at one output pixel per frame pixel, as the browser's canvas shows it.
    static Letterbox whole(const engine::Size& frame);
    /// Width and height of the picture on screen, in output pixels.
    engine::Size shown() const { return source.size * scale; }
    /// Whether the window point (y down) falls on the picture.
    bool contains(const engine::Vec2& windowPoint) const;
    /// The frame point (view coordinates: pixels, y down) under a window point, clamped to the canvas.
    engine::Vec2 toFrame(const engine::Vec2& windowPoint) const;
    /// Where a rectangle of the frame (view coordinates) is on screen, in output pixels.
    engine::Rect toOutput(const engine::Rect& frameRect) const;
};

/// Window size for the frame at start: the frame itself when it fits in the usable screen area,
/// otherwise the frame scaled down to fit (both sides kept in proportion).
engine::Size defaultWindowSize(const engine::Size& frame, const engine::Size& usableScreen);

}  // namespace desktop
