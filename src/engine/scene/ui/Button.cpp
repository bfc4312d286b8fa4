/*
 * Shows a picture chosen by state, through a plain sprite or a nine-slice child that replaces it
 * on screen. The widget base reports changes through onStateChanged, which picks picture and tint,
 * passes them to both children and centres them. Until a content size is set from outside, the box
 * follows the plain sprite's picture.
 */
#include "engine/scene/ui/Button.h"

namespace engine {
namespace ui {

namespace {
const Color3B kPressedTint(200, 200, 200);
const Color3B kDisabledTint(140, 140, 140);
}  // namespace

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    auto* button = new Button();
    button->init();
    button->_normal = normal;
    button->_pressed = pressed;
    button->_disabled = disabled;
    button->_sprite = Sprite::create();
    button->addChild(button->_sprite, -1);
    // The sprite must exist by now, as onStateChanged uses it unchecked.
    button->onStateChanged();
    button->autorelease();
    return button;
}

void Button::setScale9Enabled(bool enabled) {
    if (_scale9 == enabled) return;
    _scale9 = enabled;
    // The slices are made on first use and afterwards just hidden, so cap insets survive switching
    // the mode off and on.
    if (_scale9 && !_slices) {
        _slices = Scale9Sprite::create(_current.empty() ? _normal : _current);
        addChild(_slices, -1);
    }
    _sprite->setVisible(!_scale9);
    if (_slices) _slices->setVisible(_scale9);
    onStateChanged();
}

void Button::setCapInsets(const Rect& capInsets) {
    // Without slices _scale9 is still false, so this call cannot return early and creates them
    // before the next line uses them.
    if (!_slices) setScale9Enabled(true);
    _slices->setCapInsets(capInsets);
}

void Button::setContentSize(const Size& size) {
    _sizeSet = true;
    Widget::setContentSize(size);
    layoutRenderers();
}

void Button::onStateChanged() {
    // Without a picture for a state, the normal one is shown tinted.
    std::string picture = _normal;
    Color3B tint = Color3B::WHITE;
    if (!isEnabled()) {
        if (_disabled.empty())
            tint = kDisabledTint;
        else
            picture = _disabled;
    } else if (isHighlighted()) {
        if (_pressed.empty())
            tint = kPressedTint;
        else
            picture = _pressed;
    }
    if (picture != _current) {
        _current = picture;
        _sprite->setTexture(picture);
        if (_slices) _slices->setTexture(picture);
    }
    _sprite->setColor(tint);
    if (_slices) _slices->setColor(tint);
    // Calling the base version keeps _sizeSet false, so the next picture can still resize the
    // button.
    if (!_sizeSet) Widget::setContentSize(_sprite->getContentSize());
    layoutRenderers();
}

void Button::layoutRenderers() {
    Vec2 centre(_contentSize.width * 0.5f, _contentSize.height * 0.5f);
    _sprite->setPosition(centre);
    if (_slices) {
        _slices->setPosition(centre);
        _slices->setContentSize(_contentSize);
    }
}

Button* findButton(Node* root, const std::function<bool(const Button&)>& accept) {
    if (!root) return nullptr;
    for (Node* child : root->getChildren()) {
        auto* button = dynamic_cast<Button*>(child);
        if (button && accept(*button)) return button;
        // Refused buttons and nodes of other types are still searched for buttons beneath them.
        if (Button* inner = findButton(child, accept)) return inner;
    }
    return nullptr;
}

Button* findButton(Node* root, const std::string& picture) {
    return findButton(root, [&picture](const Button& b) { return b.getCurrentPicture() == picture; });
}

}  // namespace ui
}  // namespace engine
