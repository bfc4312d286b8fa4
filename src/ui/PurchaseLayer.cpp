// The coin shop.
#include "ui/PurchaseLayer.h"

#include <cstdint>
#include <cstdio>

#include "app/GameEvents.h"
#include "app/KZEvent.h"
#include "app/KZGameEventDispatcher.h"
#include "app/LayerManager.h"
#include "app/ResolutionUtil.h"
#include "data/UserData.h"
#include "platform/platformHelper.h"
#include "ui/ContinueMessageLayer.h"
#include "ui/PopupParts.h"

namespace {
// One row of the shop. Coins and bonus are credited together, while the price is only the text on
// display: buying passes on the row's index, not an amount.
struct CoinPack {
    int coins;
    int bonus;
    const char* price;
    const char* picture;
};
// The position in this table identifies a pack everywhere: in the button's user data, in the call
// to IAP_BuyItem and in the number a success event brings back. Reordering entries therefore
// changes what a purchase credits. PACK_COUNT must match the number of entries, as a missing one
// would leave null text pointers for the getters.
const CoinPack kPacks[PurchaseLayer::PACK_COUNT] = {
    {4000, 0, "$ 1.99", "test/ui/coin_01.png"},       {10000, 1000, "$ 4.99", "test/ui/coin_02.png"},
    {20000, 5000, "$ 9.99", "test/ui/coin_03.png"},   {30000, 10000, "$ 14.99", "test/ui/coin_04.png"},
    {60000, 40000, "$ 29.99", "test/ui/coin_06.png"},
};

// The single range check behind the four getters. An index outside the table, such as the -1 of a
// missing event, gives null, which they turn into 0 or an empty text.
const CoinPack* pack(int index) {
    return index >= 0 && index < PurchaseLayer::PACK_COUNT ? &kPacks[index] : nullptr;
}
}  // namespace

int PurchaseLayer::getCoin(int index) {
    return pack(index) ? pack(index)->coins : 0;
}

int PurchaseLayer::getCoinBonus(int index) {
    return pack(index) ? pack(index)->bonus : 0;
}

std::string PurchaseLayer::getCoinPrice(int index) {
    return pack(index) ? pack(index)->price : "";
}

std::string PurchaseLayer::getCoinImage(int index) {
    return pack(index) ? pack(index)->picture : "";
}

// The body has to exist before anything is added, and the total label before updateData, which
// replaces its initial "0" with the saved total.
bool PurchaseLayer::init() {
    BaseLayer::init();
    createPopupBg(engine::Size(640.f, 960.f), true, ResolutionUtil::getCenter());
    // Here z equals the tag, so the tag values decide what covers what, not the order of adding.
    const PopupParts::BodyAdder add{popupBody, true};
    add(PopupParts::sprite("test/ui/title_shop.png", engine::Vec2(0.f, 390.f)), TAG_TITLE);
    PopupParts::bind(add(PopupParts::button(PopupParts::BACK_BUTTON, engine::Vec2(-250.f, 390.f)), TAG_CLOSE),
                     this, &PurchaseLayer::closeXButtonTouchEvent);
    PopupParts::addCoinRow(add, 260.f, 500.f, -200.f, 230.f, {TAG_COIN_PANEL, TAG_COIN_ICON, TAG_COIN_TOTAL});
    engine::ui::Scale9Sprite* list = PopupParts::slices(PopupParts::OUTLINE_WHITE, PopupParts::kPanelInsets,
                                                        engine::Size(600.f, 790.f), engine::Vec2(0.f, -60.f));
    list->setOpacity(200);
    add(list, TAG_LIST_PANEL);

    for (int i = 0; i < PACK_COUNT; ++i) {
        // Rows sit at 150, 20, -110, -240 and -370. Each is 110 high, so the step of 130 leaves 20
        // between them, and the last one ends at -425, inside the list panel that reaches down to
        // -455.
        const float y = 150.f - 130.f * static_cast<float>(i);
        // Every row uses the same tags, so a tag lookup cannot tell the rows apart; the buy
        // buttons do so by their user data.
        PopupParts::addListRow(add, y, getCoinImage(i), 0.6f,
                               {TAG_ROW_SHADOW, TAG_ROW_FRAME, TAG_PICTURE_FRAME, TAG_PICTURE});
        char amount[32];
        // The bonus is included in the amount shown, so pack 1 reads "11000 Coin" for 10000 plus
        // 1000.
        std::snprintf(amount, sizeof amount, "%d Coin", getCoin(i) + getCoinBonus(i));
        add(PopupParts::text(amount, 22.f, engine::Vec2(-165.f, y), engine::Vec2(0.f, 0.5f)), TAG_AMOUNT);
        add(PopupParts::text(getCoinPrice(i), 26.f, engine::Vec2(120.f, y), engine::Vec2(1.f, 0.5f)),
            TAG_PRICE);
        engine::ui::Button* buy = PopupParts::button(PopupParts::BUY_BUTTON, engine::Vec2(200.f, y));
        buy->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(i)));
        PopupParts::bind(add(buy, TAG_BUY), this, &PurchaseLayer::buyButtonTouchEvent);
    }

    KZGameEventDispatcher* events = KZGameEventDispatcher::getInstance();
    // Each event registered here is removed again in onExit, so an added one needs its counterpart
    // there.
    events->addEventListener(GameEvents::TOTAL_COIN_UPDATE, this, &PurchaseLayer::totalCoinUpdateHandler);
    events->addEventListener(GameEvents::SUCCESS_PURCHASE, this, &PurchaseLayer::SuccessPurchaseHandler);
    events->addEventListener(GameEvents::FAILED_PURCHASE, this, &PurchaseLayer::FailedPurchaseHandler);
    updateData();
    return true;
}

void PurchaseLayer::onEnter() {
    BaseLayer::onEnter();
    PopupParts::swallowTouches(this);
    platformHelper::GA_TrackEvent("PurchaseView", "open", "", 100);
}

void PurchaseLayer::onExit() {
    // Leaving also has to work when the dispatcher no longer exists, hence the lookup that may
    // return null.
    if (KZGameEventDispatcher* events = KZGameEventDispatcher::getInstanceIfExists()) {
        events->removeEventListener(GameEvents::TOTAL_COIN_UPDATE, this);
        events->removeEventListener(GameEvents::SUCCESS_PURCHASE, this);
        events->removeEventListener(GameEvents::FAILED_PURCHASE, this);
    }
    platformHelper::GA_TrackEvent("PurchaseView", "close", "", 100);
    BaseLayer::onExit();
}

void PurchaseLayer::setData(void*) {}

// Claiming each touch is what makes the popup modal, together with the swallowing listener set up
// in onEnter. The popup's own buttons are drawn above the layer and are therefore offered the
// touch first.
bool PurchaseLayer::onTouchBegan(engine::Touch*, engine::Event*) {
    return true;
}

void PurchaseLayer::updateData() {
    totalCoinUpdateHandler(nullptr);
}

// Needs popupBody, which init creates before its first call. The event is not read, so updateData
// can pass null.
void PurchaseLayer::totalCoinUpdateHandler(KZEvent*) {
    PopupParts::showTotalCoin(popupBody->getChildByTag(TAG_COIN_TOTAL));
}

// Only starts the purchase. Coins are credited when SUCCESS_PURCHASE arrives, never here.
void PurchaseLayer::buyCoin(int index) {
    platformHelper::IAP_BuyItem(index);
}

// The event carries the pack index: 2 credits 20000 + 5000 = 25000. A null event or an index
// outside the table credits 0, yet the waiting popup is still removed.
void PurchaseLayer::SuccessPurchaseHandler(KZEvent* event) {
    const int index = event ? event->getIntData() : -1;
    const int amount = getCoin(index) + getCoinBonus(index);
    if (UserData* user = PopupParts::userData()) user->addTotalCoin(amount);
    // Sent after the coins are added, because listeners read the total from the user data; this
    // layer's own label is refreshed in the same way.
    KZGameEventDispatcher::send(GameEvents::TOTAL_COIN_UPDATE);
    LayerManager::getInstance()->removeWaitngPopupLayer();
    platformHelper::GA_TrackEvent("PurchaseView.Buy", "click", "success", amount);
}

// The coin total is untouched; the waiting popup is removed here too, so both outcomes give the
// shop back to the player.
void PurchaseLayer::FailedPurchaseHandler(KZEvent*) {
    LayerManager::getInstance()->removeWaitngPopupLayer();
    platformHelper::GA_TrackEvent("PurchaseView.Buy", "click", "failed", 100);
}

// The sound answers the press at once, but the purchase waits for ENDED, so sliding off the button
// buys nothing. The cast relies on this handler being bound to buttons only.
void PurchaseLayer::buyButtonTouchEvent(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    if (type == engine::ui::Widget::TouchEventType::BEGAN) {
        PopupParts::playButtonSound();
    } else if (type == engine::ui::Widget::TouchEventType::ENDED) {
        auto* button = static_cast<engine::Node*>(sender);
        buyCoin(static_cast<int>(reinterpret_cast<intptr_t>(button->getUserData())));
    }
}

void PurchaseLayer::closeXButtonTouchEvent(engine::Ref*, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    ContinueMessageLayer::showADIfOpen();
    // Closing stays last, since it detaches the layer from its parent; the same holds in
    // backButtonEvent, which also plays the back sound.
    PopupParts::close(this);
}

void PurchaseLayer::backButtonEvent() {
    ContinueMessageLayer::showADIfOpen();
    PopupParts::playBackSound();
    PopupParts::close(this);
}
