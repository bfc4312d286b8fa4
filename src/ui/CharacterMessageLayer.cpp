// The character-purchase question.
#include "ui/CharacterMessageLayer.h"

#include "app/LayerController.h"
#include "app/ResolutionUtil.h"
#include "ui/PopupParts.h"

// Asks whether to buy a character and, on yes, only opens the character shop; no coins are spent
// here. The popup keeps no state and reads no player data, so its handlers do nothing but play
// sounds, open the shop and close the popup.
bool CharacterMessageLayer::init() {
    // Fitted to the window like every other popup, so it keeps its size relative to them.
    if (!BaseLayer::init()) return false;
    createPopupBg(engine::Size(400.f, 200.f), true, ResolutionUtil::getCenter());
    const PopupParts::BodyAdder add{popupBody, false};
    // Text and buttons are added without tags, since nothing in this class looks them up later.
    add(PopupParts::centredText("Buy Character?", 26.f, engine::Vec2(0.f, 30.f)));
    PopupParts::bind(add(PopupParts::button("test/ui/btn_buycoin_yes_1.png", engine::Vec2(-70.f, -50.f))),
                     this, &CharacterMessageLayer::yesButtonTouchEvent);
    PopupParts::bind(add(PopupParts::button("test/ui/btn_buycoin_no_1.png", engine::Vec2(70.f, -50.f))), this,
                     &CharacterMessageLayer::noButtonTouchEvent);
    return true;
}

void CharacterMessageLayer::onEnter() {
    BaseLayer::onEnter();
    PopupParts::swallowTouches(this);
}

void CharacterMessageLayer::onExit() {
    BaseLayer::onExit();
}

void CharacterMessageLayer::setData(void*) {}

bool CharacterMessageLayer::onTouchBegan(engine::Touch*, engine::Event*) {
    return true;
}

// The sound belongs to the press and the action to the release, so a touch that ends with another
// event type changes nothing.
void CharacterMessageLayer::yesButtonTouchEvent(engine::Ref*, engine::ui::Widget::TouchEventType type) {
    if (type == engine::ui::Widget::TouchEventType::BEGAN) {
        PopupParts::playButtonSound();
    } else if (type == engine::ui::Widget::TouchEventType::ENDED) {
        // The shop is opened before this popup closes; close comes last because the layer should
        // not be used after it.
        PopupParts::openOnRunningScene(LayerController::LAYER_CHARACTER);
        PopupParts::close(this);
    }
}

void CharacterMessageLayer::noButtonTouchEvent(engine::Ref*, engine::ui::Widget::TouchEventType type) {
    if (type == engine::ui::Widget::TouchEventType::BEGAN) {
        PopupParts::playButtonSound();
    } else if (type == engine::ui::Widget::TouchEventType::ENDED) {
        PopupParts::close(this);
    }
}

// The back key counts as no, but with the back sound in place of the button sound.
void CharacterMessageLayer::backButtonEvent() {
    PopupParts::playBackSound();
    PopupParts::close(this);
}
