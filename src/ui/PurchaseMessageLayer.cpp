// The not-enough-coins question.
#include "ui/PurchaseMessageLayer.h"

#include "app/LayerController.h"
#include "app/ResolutionUtil.h"
#include "ui/ContinueMessageLayer.h"
#include "ui/PopupParts.h"

// Builds a modal question popup and closes it again on either answer or on the back key. init
// fills the popup body and binds the two buttons, and onEnter then makes the layer take the
// touches. Yes opens the coin shop before closing, while no and the back key first go through
// ContinueMessageLayer::showADIfOpen.
bool PurchaseMessageLayer::init() {
    // Fitted to the window like every other popup, so it keeps its size relative to them.
    if (!BaseLayer::init()) return false;
    createPopupBg(engine::Size(470.f, 350.f), true, ResolutionUtil::getCenter());
    const PopupParts::BodyAdder add{popupBody, false};
    // The same picture, 5 to the right and 5 lower, is added before the main one so the main one
    // follows it.
    add(PopupParts::sprite("test/ui/gold.png", engine::Vec2(5.f, 95.f), 1.f, true));
    add(PopupParts::sprite("test/ui/gold.png", engine::Vec2(0.f, 100.f)));
    add(PopupParts::centredText(
        "To purchase this item,\nyou will need more coin.\n Do you want to buy coins?", 26.f,
        engine::Vec2(0.f, -25.f)));
    PopupParts::bind(add(PopupParts::button("test/ui/btn_buycoin_yes_1.png", engine::Vec2(-80.f, -120.f))),
                     this, &PurchaseMessageLayer::yesButtonTouchEvent);
    PopupParts::bind(add(PopupParts::button("test/ui/btn_buycoin_no_1.png", engine::Vec2(80.f, -120.f))),
                     this, &PurchaseMessageLayer::noButtonTouchEvent);
    return true;
}

void PurchaseMessageLayer::onEnter() {
    BaseLayer::onEnter();
    PopupParts::swallowTouches(this);
}

void PurchaseMessageLayer::onExit() {
    BaseLayer::onExit();
}

void PurchaseMessageLayer::setData(void*) {}

bool PurchaseMessageLayer::onTouchBegan(engine::Touch*, engine::Event*) {
    return true;
}

void PurchaseMessageLayer::yesButtonTouchEvent(engine::Ref*, engine::ui::Widget::TouchEventType type) {
    // The sound belongs to the press and the action to the release; a touch that ends in another
    // way matches neither branch and leaves the popup open.
    if (type == engine::ui::Widget::TouchEventType::BEGAN) {
        PopupParts::playButtonSound();
    } else if (type == engine::ui::Widget::TouchEventType::ENDED) {
        // The shop is opened on the running scene, not inside this popup, so it stays when this
        // popup closes on the next line.
        PopupParts::openOnRunningScene(LayerController::LAYER_PURCHASE);
        PopupParts::close(this);
    }
}

void PurchaseMessageLayer::noButtonTouchEvent(engine::Ref*, engine::ui::Widget::TouchEventType type) {
    if (type == engine::ui::Widget::TouchEventType::BEGAN) {
        PopupParts::playButtonSound();
    } else if (type == engine::ui::Widget::TouchEventType::ENDED) {
        ContinueMessageLayer::showADIfOpen();
        PopupParts::close(this);
    }
}

void PurchaseMessageLayer::backButtonEvent() {
    ContinueMessageLayer::showADIfOpen();
    // A key has no press phase to play a sound in, so it is played here.
    PopupParts::playBackSound();
    PopupParts::close(this);
}
