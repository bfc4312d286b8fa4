// A push button with normal, pressed and disabled pictures, optionally nine-sliced.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Sprite.h"
#include "engine/scene/ui/Scale9Sprite.h"
#include "engine/scene/ui/Widget.h"

namespace engine {
namespace ui {

class Button : public Widget {
public:
    /// A button from up to three pictures (empty names: the normal picture is reused, darkened when
    /// pressed and greyed when disabled).
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "");
    /// Draws the pictures as nine-slices stretched to the content size.
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return _scale9; }
    /// Cap insets of the nine-slice mode.
    void setCapInsets(const Rect& capInsets);
    void setContentSize(const Size& size) override;
    /// The picture currently shown ("normal", "pressed" or "disabled" look).
    const std::string& getCurrentPicture() const { return _current; }

private:
    Button() = default;
    void onStateChanged() override;
    void layoutRenderers();

    std::string _normal, _pressed, _disabled, _current;
    Sprite* _sprite = nullptr;
    Scale9Sprite* _slices = nullptr;
    bool _scale9 = false;
    bool _sizeSet = false;
};

/// The first button under root (depth first, in child order) that accept takes; null for none.
Button* findButton(Node* root, const std::function<bool(const Button&)>& accept);
/// The first button under root showing picture (its current picture); null for none.
Button* findButton(Node* root, const std::string& picture);

}  // namespace ui
}  // namespace engine
