/*
 * Records draws as items with bounds, colour and clip instead of drawing them. endFrame publishes
 * the list, so itemsWithTexture searches the last finished frame, not the one being built.
 */
#include "engine/render/null/NullRenderer.h"

#include "engine/render/Texture2D.h"

namespace engine {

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
    item.texture = quad.texture ? quad.texture->getPath() : std::string();
    item.bounds = boundsOf(quad.corners, 4);
    item.color = quad.color;
    item.clip = currentClip();
    _current.push_back(item);
}

void NullRenderer::drawTriangles(const Vec2* vertices, const Color4B* colors, int count) {
    // Also guards colors[0] below, the one vertex colour the item keeps.
    if (count <= 0) return;
    Item item;
    item.kind = Item::Kind::TRIANGLES;
    item.bounds = boundsOf(vertices, static_cast<std::size_t>(count));
    item.color = colors[0];
    item.clip = currentClip();
    _current.push_back(item);
}

void NullRenderer::pushClip(const Rect& worldRect) {
    // Each entry is already cut by those beneath it, so the top alone is the clip in force: x 0 to
    // 100, then 50 to 150, leaves 50 to 100.
    _clips.push_back(currentClip().intersection(worldRect));
}

void NullRenderer::popClip() {
    if (!_clips.empty()) _clips.pop_back();
}

void NullRenderer::endFrame() {
    // After the swap _current holds the previous frame's items, hence the clear.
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
