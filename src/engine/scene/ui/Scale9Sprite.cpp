/*
 * Cuts a picture into a three by three grid and draws up to nine quads that together fill the
 * content box. The grid is worked out afresh in draw from the texture, cap insets and content
 * size, so a change to one of them needs no other update.
 */
#include "engine/scene/ui/Scale9Sprite.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

namespace engine {
namespace ui {

Scale9Sprite::Scale9Sprite() {
    _anchorPoint = Vec2::ANCHOR_MIDDLE;
}

Scale9Sprite::~Scale9Sprite() {
    if (_texture) _texture->release();
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& capInsets) {
    auto* sprite = new Scale9Sprite();
    sprite->init();
    sprite->_capInsets = capInsets;
    sprite->setTexture(file);
    sprite->autorelease();
    return sprite;
}

void Scale9Sprite::setTexture(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) return;
    // A zero size counts as not set: the first picture then sizes the node, while later ones are
    // fitted into the existing box.
    bool hadSize = _contentSize != Size::ZERO;
    assignRef(_texture, texture);
    if (!hadSize) setContentSize(texture->getContentSize());
}

void Scale9Sprite::draw(Renderer* renderer, const AffineTransform& transform, uint8_t opacity) {
    if (!_texture || opacity == 0 || _contentSize.width <= 0.f || _contentSize.height <= 0.f) return;
    float tw = static_cast<float>(_texture->getPixelsWide());
    float th = static_cast<float>(_texture->getPixelsHigh());
    Rect caps = _capInsets;
    // A 30x30 picture without insets gets a centre from 10 to 20 on both axes.
    if (caps.size == Size::ZERO) caps = Rect(tw / 3.f, th / 3.f, tw / 3.f, th / 3.f);
    // Source columns and rows of the picture (texture y runs down from the top).
    float sx[4] = {0.f, caps.getMinX(), caps.getMaxX(), tw};
    float sy[4] = {0.f, caps.getMinY(), caps.getMaxY(), th};
    float left = sx[1], right = tw - sx[2];
    float top = sy[1], bottom = th - sy[2];
    // Corners keep their size unless the box is smaller than both together.
    float kx = std::min(1.f, _contentSize.width / std::max(1.f, left + right));
    float ky = std::min(1.f, _contentSize.height / std::max(1.f, top + bottom));
    float dx[4] = {0.f, left * kx, _contentSize.width - right * kx, _contentSize.width};
    // These run from the box's top down to 0, so that picture row 0 lands at the top; the lower
    // edge of a row is therefore dy[row + 1].
    float dy[4] = {_contentSize.height, _contentSize.height - top * ky, bottom * ky, 0.f};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            Rect src(sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]);
            Rect dst(dx[col], dy[row + 1], dx[col + 1] - dx[col], dy[row] - dy[row + 1]);
            if (src.size.width <= 0.f || src.size.height <= 0.f || dst.size.width <= 0.f ||
                dst.size.height <= 0.f)
                continue;
            QuadCommand quad;
            makeTexturedQuad(quad, _texture, dst, src, transform, _color, opacity);
            renderer->drawQuad(quad);
        }
    }
}

}  // namespace ui
}  // namespace engine
