/*
 * Pairs a background sprite with a cross sprite and toggles when the widget base reports a release
 * inside. Touches and setSelected share onStateChanged, which chooses both pictures afresh, but
 * only a touch notifies the listener.
 */
#include "engine/scene/ui/CheckBox.h"

namespace engine {
namespace ui {

CheckBox* CheckBox::create(const std::string& background, const std::string& backgroundSelected,
                           const std::string& cross, const std::string& backgroundDisabled,
                           const std::string& crossDisabled) {
    auto* box = new CheckBox();
    box->init();
    box->_background = background;
    box->_backgroundSelected = backgroundSelected;
    box->_cross = cross;
    box->_backgroundDisabled = backgroundDisabled;
    box->_crossDisabled = crossDisabled;
    box->_backSprite = Sprite::create(background);
    box->_crossSprite = Sprite::create(cross);
    box->addChild(box->_backSprite, -2);
    box->addChild(box->_crossSprite, -1);
    // The normal background fixes the box size here; onStateChanged does not resize it for other
    // pictures, but needs it to centre the sprites.
    box->setContentSize(box->_backSprite->getContentSize());
    box->onStateChanged();
    box->autorelease();
    return box;
}

void CheckBox::setSelected(bool selected) {
    _selected = selected;
    onStateChanged();
}

void CheckBox::onReleasedInside() {
    _selected = !_selected;
    onStateChanged();
    if (!_eventCallback) return;
    // The handler may drop the box's last other reference or install a new listener; the retain
    // and the copied callback keep both alive until it returns.
    retain();
    EventCallback callback = _eventCallback;
    callback(this, _selected ? EventType::SELECTED : EventType::UNSELECTED);
    release();
}

void CheckBox::onStateChanged() {
    const std::string* back = &_background;
    const std::string* cross = &_cross;
    if (!isEnabled()) {
        if (!_backgroundDisabled.empty()) back = &_backgroundDisabled;
        if (!_crossDisabled.empty()) cross = &_crossDisabled;
    } else if (isHighlighted() && !_backgroundSelected.empty()) {
        back = &_backgroundSelected;
    }
    _backSprite->setTexture(*back);
    _crossSprite->setTexture(*cross);
    // An empty name has to hide the cross, since a failed load would leave the former picture on
    // the sprite.
    _crossSprite->setVisible(_selected && !cross->empty());
    Vec2 centre(_contentSize.width * 0.5f, _contentSize.height * 0.5f);
    _backSprite->setPosition(centre);
    _crossSprite->setPosition(centre);
}

}  // namespace ui
}  // namespace engine
