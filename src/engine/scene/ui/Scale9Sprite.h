// Nine-slice sprite: corners keep their size, edges and centre stretch to the content size.
#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {

class Texture2D;
namespace ui {

class Scale9Sprite : public Node {
public:
    /// A nine-slice of the picture; capInsets is the stretchable centre in pixels
    /// (zero: the middle third). The content size starts at the picture's size.
    static Scale9Sprite* create(const std::string& file, const Rect& capInsets = Rect::ZERO);
    /// Changes the picture (keeps the content size when one was set).
    void setTexture(const std::string& file);
    /// Sets the stretchable centre region in pixels.
    void setCapInsets(const Rect& capInsets) { _capInsets = capInsets; }
    const Rect& getCapInsets() const { return _capInsets; }
    Texture2D* getTexture() const { return _texture; }

    void draw(Renderer* renderer, const AffineTransform& transform, uint8_t opacity) override;
    ~Scale9Sprite() override;

private:
    Scale9Sprite();
    Texture2D* _texture = nullptr;
    Rect _capInsets;
};

}  // namespace ui
}  // namespace engine
