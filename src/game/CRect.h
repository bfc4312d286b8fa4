// Axis-aligned rectangle given by corners relative to a movable offset (y upward).
#pragma once

#include "engine/base/Types.h"

class CRect {
public:
    CRect() = default;
    /// Corners relative to a zero offset.
    CRect(float left, float bottom, float right, float top);
    /// Copies r with its offset folded into the corners; the copy's offset is (0, 0).
    CRect(const CRect& r);
    /// Assigns as the copy constructor does: corners in world terms, offset (0, 0).
    CRect& operator=(const CRect& r);
    virtual ~CRect() = default;

    /// Moves the rectangle: the corners are taken relative to p from now on.
    virtual void UpdatePos(engine::Point p);
    /// Area of the rectangle.
    float GetSize() const;

    float worldLeft() const { return offset.x + left; }
    float worldBottom() const { return offset.y + bottom; }
    float worldRight() const { return offset.x + right; }
    float worldTop() const { return offset.y + top; }

    float left = 0.f;
    float bottom = 0.f;
    float right = 0.f;
    float top = 0.f;
    engine::Point offset;
};
