// The continue popup.
#include "ui/ContinueMessageLayer.h"

#include <cstdint>
#include <cstdio>

#include "app/AppManager.h"
#include "app/GameEvents.h"
#include "app/KZGameEventDispatcher.h"
#include "app/LayerController.h"
#include "app/LayerManager.h"
#include "app/ResolutionUtil.h"
#include "data/GameData.h"
#include "data/UserData.h"
#include "platform/platformHelper.h"
#include "ui/MenuLayer.h"
#include "ui/PopupParts.h"

// Offers to go on with a run for coins, at a price that climbs with the run's continue count. The
// same price function feeds the label in init and the charge in checkContinue, so the two agree as
// long as continueCount does not change while the popup is open. Paying announces the continue,
// closes the popup and releases the pause flag that onEnter set; refusing opens the result menu
// and leaves the flag set. The count 0 costs 500, 7 costs 4000, and 8 would cost 4500 but is
// capped; the 64-bit sum keeps the largest int from overflowing.
int ContinueMessageLayer::priceFor(int continueCount) {
    const long long price = (static_cast<long long>(continueCount) + 1) * PRICE_STEP;
    return price > MAX_PRICE ? MAX_PRICE : static_cast<int>(price);
}

void ContinueMessageLayer::showADIfOpen() {
    BaseLayer* popup = LayerManager::getInstance()->getPopupLayer(LayerController::LAYER_CONTINUE_MESSAGE);
    // The cast gives null when no such popup is open, and then nothing happens.
    if (auto* continuePopup = dynamic_cast<ContinueMessageLayer*>(popup)) continuePopup->showAD();
}

bool ContinueMessageLayer::init() {
    BaseLayer::init();
    createPopupBg(engine::Size(410.f, 200.f), true, ResolutionUtil::getCenter());
    const PopupParts::BodyAdder add{popupBody, false};
    add(PopupParts::sprite("test/ui/title_continue.png", engine::Vec2(0.f, 150.f)), TAG_TITLE);
    PopupParts::addCoinRow(add, 40.f, 350.f, -125.f, 155.f, {TAG_COIN_PANEL, TAG_COIN_ICON, TAG_COIN_TOTAL});

    // Without game data the label shows the first price, 500, though checkContinue then refuses to
    // act.
    GameData* game = PopupParts::gameData();
    char price[256];
    std::snprintf(price, sizeof price, "Continue a %ld Coin",
                  static_cast<long>(priceFor(game ? game->continueCount : 0)));
    add(PopupParts::centredText(price, 26.f, engine::Vec2(0.f, -40.f)), TAG_PRICE);

    PopupParts::bind(add(PopupParts::button("test/ui/yes_btn.png", engine::Vec2(-130.f, -160.f)), TAG_YES),
                     this, &ContinueMessageLayer::yesButtonTouchEvent);
    PopupParts::bind(add(PopupParts::button("test/ui/no_btn.png", engine::Vec2(130.f, -160.f)), TAG_NO), this,
                     &ContinueMessageLayer::noButtonTouchEvent);
    PopupParts::holdInFrame(popupBody, {popupBody->getChildByTag(TAG_YES), popupBody->getChildByTag(TAG_NO)});

    KZGameEventDispatcher::getInstance()->addEventListener(GameEvents::TOTAL_COIN_UPDATE, this,
                                                           &ContinueMessageLayer::totalCoinUpdateHandler);
    // Fills in the total once by hand, since the event only comes with a later change. The handler
    // ignores its argument, so null is fine.
    totalCoinUpdateHandler(nullptr);
    return true;
}

void ContinueMessageLayer::onEnter() {
    BaseLayer::onEnter();
    PopupParts::swallowTouches(this);
    AppManager::getInstance()->paused = true;
    platformHelper::GA_TrackEvent("ContinueView", "open", "", 100);
    platformHelper::AD_ShowMiddleBanner();
}

void ContinueMessageLayer::onExit() {
    // Undoes the registration made in init, so the dispatcher does not call a layer that has left
    // the scene.
    if (KZGameEventDispatcher* events = KZGameEventDispatcher::getInstanceIfExists())
        events->removeEventListener(GameEvents::TOTAL_COIN_UPDATE, this);
    platformHelper::GA_TrackEvent("ContinueView", "close", "", 100);
    BaseLayer::onExit();
}

void ContinueMessageLayer::setData(void*) {}

void ContinueMessageLayer::backButtonEvent() {}

bool ContinueMessageLayer::onTouchBegan(engine::Touch*, engine::Event*) {
    return true;
}

void ContinueMessageLayer::showAD() {
    platformHelper::AD_ShowMiddleBanner();
}

void ContinueMessageLayer::totalCoinUpdateHandler(KZEvent*) {
    PopupParts::showTotalCoin(popupBody->getChildByTag(TAG_COIN_TOTAL));
}

// Count, price and total are copied into locals before the event goes out, so a listener that
// raises continueCount cannot change what is charged. With 1 earlier continue the price is 1000,
// and a total of 1200 ends at 200.
void ContinueMessageLayer::checkContinue() {
    UserData* user = PopupParts::userData();
    GameData* game = PopupParts::gameData();
    if (!user || !game) return;
    const int count = game->continueCount;
    const int price = priceFor(count);
    const int total = user->totalCoin;
    // Signed, as the shops compare: a total below 0 (a damaged store) pays for nothing, and what
    // is paid never takes the total below 0.
    if (total < price) {
        // Too few coins: the popup stays open and the run stays paused, so the player can answer
        // again after the purchase popup.
        platformHelper::GA_TrackEvent("ContinueView.Yes", "click", "failed", 100);
        PopupParts::openOnRunningScene(LayerController::LAYER_PURCHASE_MESSAGE);
        return;
    }
    // Reports which continue this is, counting from 1.
    platformHelper::GA_TrackEvent("ContinueView.Count", "count", "", count + 1);
    platformHelper::GA_TrackEvent("ContinueView.Yes", "click", "success", price);
    // Listeners run while the run is still paused and the price not yet taken. The new total is
    // written below from the value read earlier, so a coin change made by a listener would be
    // overwritten.
    KZGameEventDispatcher::send(GameEvents::GAME_CONTINUE);
    PopupParts::close(this);
    // Lets GameScene::update pass time on to the game layers again.
    AppManager::getInstance()->paused = false;
    user->setTotalCoin(total - price);
}

void ContinueMessageLayer::yesButtonTouchEvent(engine::Ref*, engine::ui::Widget::TouchEventType type) {
    if (type == engine::ui::Widget::TouchEventType::BEGAN) {
        PopupParts::playButtonSound();
    } else if (type == engine::ui::Widget::TouchEventType::ENDED) {
        checkContinue();
        // Hides the banner whether or not the payment went through. If the purchase popup was
        // opened instead, showADIfOpen is the way to bring the banner back to this popup.
        platformHelper::AD_HideMiddleBanner();
    }
}

void ContinueMessageLayer::noButtonTouchEvent(engine::Ref*, engine::ui::Widget::TouchEventType type) {
    if (type == engine::ui::Widget::TouchEventType::BEGAN) {
        PopupParts::playButtonSound();
    } else if (type == engine::ui::Widget::TouchEventType::ENDED) {
        platformHelper::GA_TrackEvent("ContinueView.No", "click", "success", 100);
        platformHelper::AD_HideMiddleBanner();
        // The menu mode travels as an integer inside the pointer, so there is nothing to free.
        PopupParts::openOnRunningScene(
            LayerController::LAYER_MENU,
            reinterpret_cast<void*>(static_cast<intptr_t>(MenuLayer::MENU_RESULT)));
        PopupParts::close(this);
    }
}

// Title, coin row and price move apart by half the gap. With a gap height of 200, half is 115 and
// the frame is 430 high: the title goes to y = 255, the coin row to 151, the price to -155 and the
// buttons to -275.
void ContinueMessageLayer::resizeWindow(int width, int height) {
    const PopupParts::BannerGap gap = PopupParts::bannerGap(width, height);
    PopupParts::resizeFrame(
        popupBody, engine::Size(static_cast<float>(gap.width + 30), static_cast<float>(gap.height + 230)));
    const float half = static_cast<float>((gap.height + 30) / 2);
    // These x values repeat those used in init; a column moved there has to be moved here too.
    const struct {
        int tag;
        float x, y;
    } moves[] = {
        {TAG_TITLE, 0.f, half + 140.f},       {TAG_COIN_PANEL, 0.f, half + 36.f},
        {TAG_COIN_ICON, -125.f, half + 36.f}, {TAG_COIN_TOTAL, 155.f, half + 36.f},
        {TAG_PRICE, 0.f, -half - 40.f},       {TAG_YES, -130.f, -half - 160.f},
        {TAG_NO, 130.f, -half - 160.f},
    };
    for (const auto& move : moves) {
        if (engine::Node* node = popupBody->getChildByTag(move.tag)) node->setPosition(move.x, move.y);
    }
}
