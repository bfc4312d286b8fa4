// The clip rectangles of a frame, shared by the drawing backends so that they clip alike: each
// pushed rectangle is intersected with the one below, and the innermost is rounded to whole pixels.
#pragma once

#include <vector>

#include "engine/base/Types.h"

namespace engine {

/// A rectangle of whole pixels, rows counted down from the top of the frame.
struct PixelRect {
    int x = 0, top = 0, w = 0, h = 0;
    bool holdsNoPixel() const { return w <= 0 || h <= 0; }
};

/// The pixels of a frame frameHeight high that a world rectangle (y up) covers, edges rounded.
PixelRect pixelsOf(const Rect& worldRect, float frameHeight);

class ClipStack {
public:
    /// Restricts to the intersection of worldRect with the current clip.
    void push(const Rect& worldRect) {
        _rects.push_back(_rects.empty() ? worldRect : _rects.back().intersection(worldRect));
    }
    /// Restores the clip before the matching push.
    void pop() {
        if (!_rects.empty()) _rects.pop_back();
    }
    void clear() { _rects.clear(); }
    /// Whether any clip is pushed.
    bool active() const { return !_rects.empty(); }
    /// The current clip (only when active).
    const Rect& innermost() const { return _rects.back(); }

private:
    std::vector<Rect> _rects;
};

}  // namespace engine
