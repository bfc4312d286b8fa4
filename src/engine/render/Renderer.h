// What a drawing backend must provide: textured quads, coloured triangles and clip rectangles,
// all in world coordinates (window pixels, y up).
#pragma once

#include "engine/base/Types.h"

namespace engine {

class Texture2D;

struct QuadCommand {
    const Texture2D* texture = nullptr;  // null draws the plain colour
    Vec2 corners[4];                     // world positions: bottom-left, bottom-right, top-right, top-left
    Vec2 uv[4];                          // texture coordinates 0..1 (v down from the top) per corner
    Color4B color;                       // modulation colour and opacity
};

class Renderer {
public:
    virtual ~Renderer() = default;
    /// Starts a frame of the given window size.
    virtual void beginFrame(const Size& windowSize) = 0;
    /// Draws one textured quad.
    virtual void drawQuad(const QuadCommand& quad) = 0;
    /// Draws untextured triangles: count vertices, three per triangle, each with its colour.
    virtual void drawTriangles(const Vec2* vertices, const Color4B* colors, int count) = 0;
    /// Restricts drawing to the intersection of rect with the current clip.
    virtual void pushClip(const Rect& worldRect) = 0;
    /// Restores the clip before the matching pushClip.
    virtual void popClip() = 0;
    /// Ends the frame.
    virtual void endFrame() = 0;
};

}  // namespace engine
