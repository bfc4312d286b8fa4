// 2D affine transform (a b c d tx ty), mapping node space to parent or world space.
#pragma once

#include "engine/base/Types.h"

namespace engine {

struct AffineTransform {
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;

    /// Applies the transform to a point: (a x + c y + tx, b x + d y + ty).
    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// This transform applied after `inner` (inner first, then this).
    AffineTransform concat(const AffineTransform& inner) const {
        return {a * inner.a + c * inner.b,        b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,        b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    /// The inverse transform (identity for a degenerate one).
    AffineTransform inverse() const {
        float det = a * d - b * c;
        if (det == 0.f) return {};
        float id = 1.f / det;
        return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
    }
    /// Axis-aligned bounds of a rectangle after the transform.
    Rect applyToRect(const Rect& r) const;

    static const AffineTransform IDENTITY;
};

}  // namespace engine
