// Plain geometry and colour values: points in design pixels (y up), sizes, rectangles, colours.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace engine {

// Used both as a position and as an offset. The operators work per component and return new
// values; only += and -= change the object.
struct Vec2 {
    float x = 0.f;
    float y = 0.f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // Divides without looking at s, so the caller has to keep it nonzero.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(const Vec2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Exact float comparison with no tolerance: results that differ only by rounding are unequal,
    // and a NaN component makes a vector unequal even to itself.
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

    /// Euclidean length.
    float length() const { return std::sqrt(x * x + y * y); }
    /// Distance to another point.
    float distance(const Vec2& o) const { return (*this - o).length(); }
    /// Angle of the vector in radians (atan2(y, x)).
    float getAngle() const { return std::atan2(y, x); }

    // Only declared here, because a class is still incomplete inside its own body and cannot hold
    // a constexpr member of its own type; the definition is in Types.cpp.
    static const Vec2 ZERO;
    static const Vec2 ANCHOR_MIDDLE;
};
using Point = Vec2;

struct Size {
    float width = 0.f;
    float height = 0.f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    // Explicit, so that a point is not silently accepted where a size is expected.
    constexpr explicit Size(const Vec2& p) : width(p.x), height(p.y) {}
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }
    constexpr Size operator*(float s) const { return {width * s, height * s}; }

    static const Size ZERO;
};

// Stored as the minimum corner plus a size; the maximum and middle edges are computed on request.
// The queries below assume width and height are not negative: with a negative width getMaxX falls
// below getMinX and containsPoint can hold for no point.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMidY() const { return origin.y + size.height * 0.5f; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    /// Whether p lies inside or on the edge.
    constexpr bool containsPoint(const Vec2& p) const {
        // Both edges are inclusive, so a point on the border shared by two adjacent rectangles is
        // inside both. A zero-sized rectangle still contains its origin.
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    /// Whether the rectangles overlap (touching edges count).
    constexpr bool intersectsRect(const Rect& r) const {
        // Tests for separation and negates it: the rectangles are apart only if one ends strictly
        // before the other begins on some axis. Spans 0..10 and 10..20 touch at 10, and 10 < 10 is
        // false, so they count as intersecting.
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    /// The overlap of the rectangles; zero width or height where they do not overlap.
    constexpr Rect intersection(const Rect& r) const {
        // The overlap starts at the larger minimum and ends at the smaller maximum. Spans 0..10
        // and 6..15 give x0 = 6 and x1 = 10, so a width of 4.
        float x0 = std::max(getMinX(), r.getMinX()), y0 = std::max(getMinY(), r.getMinY());
        float x1 = std::min(getMaxX(), r.getMaxX()), y1 = std::min(getMaxY(), r.getMaxY());
        // For spans 0..10 and 20..30, x1 - x0 is -10 and is clamped to 0. Touching rectangles also
        // give a zero size, so a zero size alone does not mean that intersectsRect is false.
        return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    }
    // Compares origins as well as sizes, so two empty rectangles at different places are not
    // equal.
    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }

    static const Rect ZERO;
};

/// The smallest rectangle holding the points (count must be at least 1).
Rect boundsOf(const Vec2* points, std::size_t count);

// Carries no alpha channel. A default-constructed colour is white in each of the colour types
// here, not black.
struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr Color3B() = default;
    constexpr Color3B(uint8_t r_, uint8_t g_, uint8_t b_) : r(r_), g(g_), b(b_) {}
    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(const Color3B& o) const { return !(*this == o); }
    static const Color3B WHITE;
    static const Color3B BLACK;
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    // The arguments are uint8_t, so a wider value is reduced modulo 256 before it is stored; clamp
    // computed channels before passing them.
    constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    static const Color4B WHITE;
    static const Color4B BLACK;
};

/// Colour with float channels in [0, 1].
struct Color4F {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
    constexpr Color4F() = default;
    // Stores the channels as given; nothing clamps them to the range.
    constexpr Color4F(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color4F& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    static const Color4F WHITE;
    static const Color4F BLACK;
};

}  // namespace engine
