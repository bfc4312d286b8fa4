// Vector shapes: filled polygons with borders, drawn as coloured triangles.
#pragma once

#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class DrawNode : public Node {
public:
    /// A new, autoreleased empty draw node.
    static DrawNode* create();
    /// Adds a filled convex polygon with a border of borderWidth (0 for none).
    void drawPolygon(const Vec2* vertices, int count, const Color4F& fill, float borderWidth,
                     const Color4F& borderColor);
    /// Adds a filled axis-aligned rectangle between two corners.
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    /// Removes every shape.
    void clear();
    /// Bounds of every shape in this node's space (zero rectangle when empty).
    Rect getShapesBounds() const;
    /// Whether any shape has been drawn.
    bool empty() const { return _vertices.empty(); }

    void draw(Renderer* renderer, const AffineTransform& transform, uint8_t opacity) override;

private:
    void addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4B& color);
    std::vector<Vec2> _vertices;  // three per triangle, node space
    std::vector<Color4B> _colors;
    // Kept between frames so drawing allocates nothing: world positions, colours under opacity.
    std::vector<Vec2> _worldVertices;
    std::vector<Color4B> _fadedColors;
};

}  // namespace engine
