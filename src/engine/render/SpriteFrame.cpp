/*
 * Frames are reference-counted; each one's texture reference, set in create, is given back by the
 * destructor.
 */
#include "engine/render/SpriteFrame.h"

#include "engine/render/Texture2D.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize) {
    auto* frame = new SpriteFrame();
    assignRef(frame->_texture, texture);
    frame->_rect = rect;
    frame->_rotated = rotated;
    frame->_offset = offset;
    // A zero originalSize falls back to the rect's size: a 30x20 rect reports 30x20.
    frame->_originalSize = originalSize == Size::ZERO ? rect.size : originalSize;
    frame->autorelease();
    return frame;
}

SpriteFrame::~SpriteFrame() {
    if (_texture) _texture->release();
}

}  // namespace engine
