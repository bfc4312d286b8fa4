/*
 * Turns a texture, a rectangle inside it and a node transform into one textured quad for the
 * renderer. The setters keep a counted reference to the texture and copy the rectangle's size into
 * the content size; draw then stretches that rectangle over the content box. File and frame names
 * are first resolved through the caches, and a failed lookup leaves the current picture in place.
 * The quad builder is a free function, so the nine-slice sprite uses it too.
 */
#include "engine/scene/Sprite.h"

#include <utility>

#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine {

void makeTexturedQuad(QuadCommand& out, const Texture2D* texture, const Rect& localRect, const Rect& texRect,
                      const AffineTransform& transform, const Color3B& color, uint8_t opacity, bool flipX,
                      bool flipY, bool rotated) {
    out.texture = texture;
    out.corners[0] = transform.apply({localRect.getMinX(), localRect.getMinY()});
    out.corners[1] = transform.apply({localRect.getMaxX(), localRect.getMinY()});
    out.corners[2] = transform.apply({localRect.getMaxX(), localRect.getMaxY()});
    out.corners[3] = transform.apply({localRect.getMinX(), localRect.getMaxY()});
    out.color = Color4B(color.r, color.g, color.b, opacity);
    // Without a texture there are no pixel sizes to divide by, so the quad carries just its
    // corners and colour.
    if (!texture) {
        for (Vec2& uv : out.uv) uv = Vec2::ZERO;
        return;
    }
    float tw = static_cast<float>(texture->getPixelsWide());
    float th = static_cast<float>(texture->getPixelsHigh());
    // An atlas frame stored rotated occupies a region with width and height swapped.
    float rw = rotated ? texRect.size.height : texRect.size.width;
    float rh = rotated ? texRect.size.width : texRect.size.height;
    float u0 = texRect.origin.x / tw, u1 = (texRect.origin.x + rw) / tw;
    float v0 = texRect.origin.y / th, v1 = (texRect.origin.y + rh) / th;
    // The picture lies on its side in the atlas: its bottom edge runs down the region's left side.
    // A 30x10 frame at (0,0) of a 100x100 texture fills 10x30 there, so u1 is 0.1, v1 is 0.3 and
    // the two bottom corners get (0,0) and (0,0.3). Whole corners are swapped for a flip, because
    // mirroring horizontally here changes v, not u.
    if (rotated) {
        Vec2 bl{u0, v0}, br{u0, v1}, tr{u1, v1}, tl{u1, v0};
        if (flipX) {
            std::swap(bl, br);
            std::swap(tl, tr);
        }
        if (flipY) {
            std::swap(bl, tl);
            std::swap(br, tr);
        }
        out.uv[0] = bl;
        out.uv[1] = br;
        out.uv[2] = tr;
        out.uv[3] = tl;
        return;
    }
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    // Same corner order as out.corners, from bottom left round to top left. The bottom pair takes
    // v1 because texture rows run downwards while node y runs up.
    out.uv[0] = {u0, v1};
    out.uv[1] = {u1, v1};
    out.uv[2] = {u1, v0};
    out.uv[3] = {u0, v0};
}

Sprite::Sprite() {
    _anchorPoint = Vec2::ANCHOR_MIDDLE;
}

Sprite::~Sprite() {
    if (_texture) _texture->release();
}

Sprite* Sprite::create() {
    auto* sprite = new Sprite();
    sprite->init();
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::create(const std::string& file) {
    Sprite* sprite = create();
    sprite->setTexture(file);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    Sprite* sprite = create();
    sprite->setSpriteFrame(name);
    return sprite;
}

bool Sprite::init() {
    // A bare nullptr would also convert to string_view, so the cast selects the pointer overload.
    setTexture(static_cast<Texture2D*>(nullptr));
    return true;
}

void Sprite::setTexture(std::string_view file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (texture) setTexture(texture);
}

void Sprite::setTexture(Texture2D* texture) {
    // A flag left over from a rotated atlas frame would turn the whole picture on its side.
    _rectRotated = false;
    if (!texture) {
        assignRef(_texture, Texture2D::getWhiteTexture());
        setTextureRect(Rect::ZERO);
        return;
    }
    // Flip-books set the texture they show again and again: the same one costs no references.
    if (texture != _texture) assignRef(_texture, texture);
    // Field by field rather than through setTextureRect: a whole-rectangle temporary is stored
    // in parts and reloaded at once, a stall on every frame change of a flip-book.
    const Size size = texture->getContentSize();
    _textureRect.origin = Vec2::ZERO;
    _textureRect.size = size;
    setContentSize(size);
}

void Sprite::setTextureRect(const Rect& rect) {
    _textureRect = rect;
    setContentSize(rect.size);
}

void Sprite::setSpriteFrame(const std::string& name) {
    setSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame || !frame->getTexture()) return;
    assignRef(_texture, frame->getTexture());
    setTextureRect(frame->getRect());
    // setTextureRect leaves this flag alone, so it is set here for both cases.
    _rectRotated = frame->isRotated();
}

void Sprite::draw(Renderer* renderer, const AffineTransform& transform, uint8_t opacity) {
    if (_textureRect.size.width <= 0.f || _textureRect.size.height <= 0.f || opacity == 0) return;
    // The white texture stands for "no picture": draw the plain colour.
    const Texture2D* texture = _texture == Texture2D::getWhiteTexture() ? nullptr : _texture;
    QuadCommand quad;
    // The target is the content box, not the rectangle: a 10x10 region in a 20x20 box is drawn at
    // double size.
    makeTexturedQuad(quad, texture, Rect(Vec2::ZERO, _contentSize), _textureRect, transform, _color, opacity,
                     _flippedX, _flippedY, _rectRotated);
    renderer->drawQuad(quad);
}

}  // namespace engine
