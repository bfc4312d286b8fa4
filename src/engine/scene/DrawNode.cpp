/*
 * Turns polygons and rectangles into a list of coloured triangles in node space. Shapes pile up
 * until they are cleared; drawing moves them through the node's transform, fades their alpha and
 * passes them to the renderer. Vertices and colours grow and empty together, so one index serves
 * both lists.
 */
#include "engine/scene/DrawNode.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"

namespace engine {

namespace {
Color4B toBytes(const Color4F& c) {
    // Clamping first keeps the byte cast in range: 0.5 gives 127.5, which rounds to 128, and 1.7
    // gives 255.
    auto ch = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}
}  // namespace

DrawNode* DrawNode::create() {
    auto* node = new DrawNode();
    node->init();
    node->autorelease();
    return node;
}

void DrawNode::addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4B& color) {
    _vertices.insert(_vertices.end(), {a, b, c});
    _colors.insert(_colors.end(), {color, color, color});
}

void DrawNode::drawPolygon(const Vec2* vertices, int count, const Color4F& fill, float borderWidth,
                           const Color4F& borderColor) {
    if (!vertices || count < 3) return;
    Color4B fillColor = toBytes(fill);
    // Fans out from vertex 0: four corners give triangles 0-1-2 and 0-2-3.
    for (int i = 1; i + 1 < count; ++i) addTriangle(vertices[0], vertices[i], vertices[i + 1], fillColor);
    if (borderWidth <= 0.f) return;
    // The border is a band of borderWidth centred on each edge.
    Color4B edgeColor = toBytes(borderColor);
    float half = borderWidth * 0.5f;
    for (int i = 0; i < count; ++i) {
        Vec2 a = vertices[i], b = vertices[(i + 1) % count];
        Vec2 d = b - a;
        float len = d.length();
        // A repeated point gives an edge without direction, and dividing by its length would fail.
        if (len == 0.f) continue;
        // n is perpendicular to the edge and half a border long: from (0,0) to (10,0) with width 2
        // it is (0,1), so the band spans y -1 to 1.
        Vec2 n(-d.y / len * half, d.x / len * half);
        addTriangle(a - n, b - n, b + n, edgeColor);
        addTriangle(a - n, b + n, a + n, edgeColor);
    }
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    Vec2 corners[4] = {origin, {destination.x, origin.y}, destination, {origin.x, destination.y}};
    drawPolygon(corners, 4, color, 0.f, color);
}

void DrawNode::clear() {
    _vertices.clear();
    _colors.clear();
}

Rect DrawNode::getShapesBounds() const {
    return _vertices.empty() ? Rect::ZERO : boundsOf(_vertices.data(), _vertices.size());
}

void DrawNode::draw(Renderer* renderer, const AffineTransform& transform, uint8_t opacity) {
    if (_vertices.empty() || opacity == 0) return;
    _worldVertices.resize(_vertices.size());
    for (std::size_t i = 0; i < _vertices.size(); ++i) _worldVertices[i] = transform.apply(_vertices[i]);
    const Color4B* colors = _colors.data();
    if (opacity != 255) {
        _fadedColors.assign(_colors.begin(), _colors.end());
        // Integer division rounds down: alpha 200 under opacity 128 becomes 100.
        for (Color4B& c : _fadedColors) c.a = static_cast<uint8_t>(c.a * opacity / 255u);
        colors = _fadedColors.data();
    }
    renderer->drawTriangles(_worldVertices.data(), colors, static_cast<int>(_worldVertices.size()));
}

}  // namespace engine
