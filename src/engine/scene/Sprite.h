// A textured rectangle: picture from a file or an atlas frame, flips, default anchor at its centre.
// Final: flip-books give it a picture many times a frame, and its box is then set without a
// virtual call.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Node.h"

namespace engine {

class SpriteFrame;
class Texture2D;

class Sprite final : public Node {
public:
    /// An empty sprite (plain white texture, zero rectangle: draws nothing until given one).
    static Sprite* create();
    /// A sprite showing the picture file (empty sprite with a log line when it is missing).
    static Sprite* create(const std::string& file);
    /// A sprite showing an atlas frame by name.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    /// Shows the whole picture file; its size becomes the content size. Missing: unchanged.
    void setTexture(std::string_view file);
    /// Shows the whole texture (null: the plain white texture with an empty rectangle).
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture; }
    /// Shows a part of the texture; the rectangle's size becomes the content size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return _textureRect; }
    /// Shows a frame of the sprite-frame cache by name (unchanged when absent).
    void setSpriteFrame(const std::string& name);
    /// Shows the frame.
    void setSpriteFrame(SpriteFrame* frame);
    /// Mirrors the picture horizontally.
    void setFlippedX(bool flipped) { _flippedX = flipped; }
    bool isFlippedX() const { return _flippedX; }
    /// Mirrors the picture vertically.
    void setFlippedY(bool flipped) { _flippedY = flipped; }
    bool isFlippedY() const { return _flippedY; }

    void draw(Renderer* renderer, const AffineTransform& transform, uint8_t opacity) override;
    ~Sprite() override;

protected:
    Sprite();

private:
    Texture2D* _texture = nullptr;
    Rect _textureRect;
    bool _rectRotated = false;
    bool _flippedX = false;
    bool _flippedY = false;
};

/// Builds the quad for a texture rectangle drawn over a local rectangle; shared by the drawables.
struct QuadCommand;
void makeTexturedQuad(QuadCommand& out, const Texture2D* texture, const Rect& localRect, const Rect& texRect,
                      const AffineTransform& transform, const Color3B& color, uint8_t opacity,
                      bool flipX = false, bool flipY = false, bool rotated = false);

}  // namespace engine
