// The exit question.
#include "ui/AppEndMessageLayer.h"

#include "app/AppManager.h"
#include "app/ResolutionUtil.h"
#include "engine/core/Director.h"
#include "platform/platformHelper.h"
#include "ui/PopupParts.h"

// Builds a modal yes/no popup whose elements are found again by tag when the layout changes.
// Entering the scene sets the shared pause flag and asks the host for the middle banner;
// GameScene::resizeWindow then passes a banner size on to resizeWindow here, which moves the
// elements around it. Yes ends the engine's Director, while no takes the banner down and closes
// the popup.
bool AppEndMessageLayer::init() {
    BaseLayer::init();
    createPopupBg(engine::Size(560.f, 200.f), true, ResolutionUtil::getCenter());
    const PopupParts::BodyAdder add{popupBody, false};
    add(PopupParts::centredText("Do you want to exit game?", 26.f, engine::Vec2(0.f, 0.f)), TAG_QUESTION);
    PopupParts::bind(add(PopupParts::button("test/ui/yes_btn.png", engine::Vec2(-130.f, -160.f)), TAG_YES),
                     this, &AppEndMessageLayer::yesButtonTouchEvent);
    PopupParts::bind(add(PopupParts::button("test/ui/no_btn.png", engine::Vec2(130.f, -160.f)), TAG_NO), this,
                     &AppEndMessageLayer::noButtonTouchEvent);
    // The buttons are fetched by tag, so this has to come after both were added to the body.
    PopupParts::holdInFrame(popupBody, {popupBody->getChildByTag(TAG_YES), popupBody->getChildByTag(TAG_NO)});
    return true;
}

void AppEndMessageLayer::onEnter() {
    BaseLayer::onEnter();
    PopupParts::swallowTouches(this);
    AppManager::getInstance()->paused = true;
    platformHelper::GA_TrackEvent("AppEndView", "open", "", 100);
    platformHelper::AD_ShowMiddleBanner();
}

void AppEndMessageLayer::onExit() {
    platformHelper::GA_TrackEvent("AppEndView", "close", "", 100);
    BaseLayer::onExit();
}

void AppEndMessageLayer::setData(void*) {}

// GameScene stops at the first open popup it offers the back key to, so this empty override uses
// the key up instead of letting it reach the pause menu.
void AppEndMessageLayer::backButtonEvent() {}

bool AppEndMessageLayer::onTouchBegan(engine::Touch*, engine::Event*) {
    return true;
}

void AppEndMessageLayer::showAD() {
    platformHelper::AD_ShowMiddleBanner();
}

void AppEndMessageLayer::yesButtonTouchEvent(engine::Ref*, engine::ui::Widget::TouchEventType type) {
    if (type == engine::ui::Widget::TouchEventType::BEGAN) {
        PopupParts::playButtonSound();
    } else if (type == engine::ui::Widget::TouchEventType::ENDED) {
        // Reported before end(), while the app is still running.
        platformHelper::GA_TrackEvent("AppEndView.Yes", "click", "success", 0);
        engine::Director::getInstance()->end();
    }
}

void AppEndMessageLayer::noButtonTouchEvent(engine::Ref*, engine::ui::Widget::TouchEventType type) {
    if (type == engine::ui::Widget::TouchEventType::BEGAN) {
        PopupParts::playButtonSound();
    } else if (type == engine::ui::Widget::TouchEventType::ENDED) {
        platformHelper::GA_TrackEvent("AppEndView.No", "click", "success", 0);
        // The banner belongs to the host and not to this node tree, so closing the popup would not
        // take it away.
        platformHelper::AD_HideMiddleBanner();
        PopupParts::close(this);
    }
}

// Works from the gap the banner needs. With a gap height of 200, half is (200 + 30) / 2 = 115 and
// the frame is 330 high; the question goes to y = 10 - 115 = -105 and both buttons to y = -115 -
// 110 = -225.
void AppEndMessageLayer::resizeWindow(int width, int height) {
    // The shift of 50 is added after the conversion, so it is not scaled by convertPoint.
    popupBody->setPosition(ResolutionUtil::convertPoint(ResolutionUtil::getCenter()) +
                           engine::Vec2(0.f, -50.f));
    const PopupParts::BannerGap gap = PopupParts::bannerGap(width, height);
    PopupParts::resizeFrame(
        popupBody, engine::Size(static_cast<float>(gap.width + 30), static_cast<float>(gap.height + 130)));
    const float half = static_cast<float>((gap.height + 30) / 2);
    if (engine::Node* question = popupBody->getChildByTag(TAG_QUESTION))
        question->setPosition(0.f, 10.f - half);
    if (engine::Node* yes = popupBody->getChildByTag(TAG_YES)) yes->setPosition(-130.f, -half - 110.f);
    if (engine::Node* no = popupBody->getChildByTag(TAG_NO)) no->setPosition(130.f, -half - 110.f);
}
