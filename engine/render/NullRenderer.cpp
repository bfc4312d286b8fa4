/*
 * Records draw calls as a list of items instead of drawing them. Between beginFrame and endFrame
 * each draw appends its bounds, colour and the clip in force to the frame being built. endFrame
 * then publishes that list as the last frame, which is the one itemsWithTexture searches, so draws
 * of an unfinished frame do not show up there.
 */
#include "engine/render/NullRenderer.h"

#include <algorithm>

#include "engine/render/Texture2D.h"

namespace engine {

namespace {
// Needs at least one point, since p[0] seeds the extremes.
Rect boundsOf(const Vec2* p, int count) {
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (int i = 1; i < count; ++i) {
        minX = std::min(minX, p[i].x);
        maxX = std::max(maxX, p[i].x);
        minY = std::min(minY, p[i].y);
        maxY = std::max(maxY, p[i].y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}
}  // namespace

Rect NullRenderer::currentClip() const {
    return _clips.empty() ? Rect(0, 0, _window.width, _window.height) : _clips.back();
}

void NullRenderer::beginFrame(const Size& windowSize) {
    _window = windowSize;
    _clips.clear();
    _current.clear();
}

void NullRenderer::drawQuad(const QuadCommand& quad) {
    Item item;
    item.kind = Item::Kind::QUAD;
    // An untextured quad is recorded with an empty path, as triangles are.
    item.texture = quad.texture ? quad.texture->getPath() : std::string();
    item.bounds = boundsOf(quad.corners, 4);
    item.color = quad.color;
    item.clip = currentClip();
    _current.push_back(item);
}

void NullRenderer::drawTriangles(const Vec2* vertices, const Color4B* colors, int count) {
    if (count <= 0) return;
    Item item;
    item.kind = Item::Kind::TRIANGLES;
    item.bounds = boundsOf(vertices, count);
    // The first vertex's colour stands for the whole batch.
    item.color = colors[0];
    item.clip = currentClip();
    _current.push_back(item);
}

void NullRenderer::pushClip(const Rect& worldRect) {
    // Intersecting with the enclosing clip means a nested one can only narrow the area.
    _clips.push_back(currentClip().intersection(worldRect));
}

void NullRenderer::popClip() {
    if (!_clips.empty()) _clips.pop_back();
}

void NullRenderer::endFrame() {
    _last.swap(_current);
    _current.clear();
    ++_frames;
}

std::vector<NullRenderer::Item> NullRenderer::itemsWithTexture(const std::string& path) const {
    std::vector<Item> out;
    for (const Item& item : _last)
        if (item.texture == path) out.push_back(item);
    return out;
}

}  // namespace engine
