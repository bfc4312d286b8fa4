// The character shop.
#include "ui/CharacterLayer.h"

#include <cstdint>

#include "app/GameEvents.h"
#include "app/KZGameEventDispatcher.h"
#include "app/LayerController.h"
#include "app/ResolutionUtil.h"
#include "data/UserData.h"
#include "platform/platformHelper.h"
#include "ui/PopupParts.h"

namespace {
// Sells characters for coins in a list with one row per character, using the character's number as
// price index, tag offset and button payload alike. A tap on a buy button leads to buyCharacter,
// which checks the total, saves price and ownership as one batch, then redraws the rows and tells
// the rest of the game. Coin changes made elsewhere arrive through the event dispatcher, which
// holds this layer as a listener from init until onExit.
const int kPrices[CharacterLayer::CHARACTER_COUNT] = {0, 1000, 1800, 2500};
}  // namespace

std::string CharacterLayer::getCharacterText(int c) {
    return characterDisplayName(c);
}

std::string CharacterLayer::getCharacterImage(int c) {
    return characterPortrait(c, true);
}

// The validity check comes first because the value indexes the table directly.
int CharacterLayer::getCharacterPrice(int c) {
    return isValidCharacter(c) ? kPrices[c] : 0;
}

bool CharacterLayer::init() {
    BaseLayer::init();
    createPopupBg(engine::Size(640.f, 900.f), true, ResolutionUtil::getCenter());
    const PopupParts::BodyAdder add{popupBody, false};
    // Elements this class never looks up again go in untagged.
    const int untagged = engine::Node::INVALID_TAG;
    PopupParts::bind(
        PopupParts::addShopHeader(add, "test/ui/title_character.png", untagged, untagged, untagged, untagged),
        this, &CharacterLayer::backButtonTouchEvent);
    PopupParts::addCoinRow(add, 240.f, 500.f, -200.f, 230.f, {untagged, untagged, TAG_COIN_TOTAL});

    for (int i = 0; i < CHARACTER_COUNT; ++i) {
        // Rows are 130 apart from the top down: y is 130, 0, -130 and -260 for characters 0 to 3.
        const float y = 130.f - 130.f * static_cast<float>(i);
        PopupParts::addListRow(add, y, getCharacterImage(i), 0.7f, {});
        add(PopupParts::text(getCharacterText(i), 28.f, engine::Vec2(-165.f, y + 20.f),
                             engine::Vec2(0.f, 0.5f)));
        // The tag bases leave room for exactly four characters: prices take 4 to 7 and buy buttons
        // 8 to 11. A fifth character would make its price tag collide with the first buy button,
        // so the bases must move if the count grows.
        engine::ui::Button* buy =
            PopupParts::addBuyColumn(add, y, i, {untagged, TAG_PRICE + i, untagged, TAG_BUY + i});
        PopupParts::setNumber(popupBody->getChildByTag(TAG_PRICE + i), getCharacterPrice(i));
        PopupParts::bind(buy, this, &CharacterLayer::buyButtonTouchEvent);
    }

    KZGameEventDispatcher::getInstance()->addEventListener(GameEvents::TOTAL_COIN_UPDATE, this,
                                                           &CharacterLayer::totalCoinUpdateHandler);
    // Runs last because it finds the labels and buttons by tag, so the rows must already exist.
    updateData();
    return true;
}

void CharacterLayer::onEnter() {
    BaseLayer::onEnter();
    PopupParts::swallowTouches(this);
    platformHelper::GA_TrackEvent("CharacterView", "open", "", 100);
}

void CharacterLayer::onExit() {
    // The dispatcher may already be gone here, hence the null check. Without the removal it would
    // keep a pointer to a layer that has left the scene.
    if (KZGameEventDispatcher* events = KZGameEventDispatcher::getInstanceIfExists())
        events->removeEventListener(GameEvents::TOTAL_COIN_UPDATE, this);
    platformHelper::GA_TrackEvent("CharacterView", "close", "", 100);
    BaseLayer::onExit();
}

void CharacterLayer::setData(void*) {}

bool CharacterLayer::onTouchBegan(engine::Touch*, engine::Event*) {
    return true;
}

// Works in one direction only: an owned character's price is replaced, and nothing here puts a
// price back. Without user data no character counts as owned, so the prices stay and the buttons
// remain enabled.
void CharacterLayer::updateData() {
    UserData* user = PopupParts::userData();
    for (int c = 0; c < CHARACTER_COUNT; ++c) {
        auto* buy = dynamic_cast<engine::ui::Button*>(popupBody->getChildByTag(TAG_BUY + c));
        const bool owned = user && user->haveCharacter[c];
        if (buy) buy->setEnabled(!owned);
        if (owned) PopupParts::setNumberText(popupBody->getChildByTag(TAG_PRICE + c), PopupParts::NO_PRICE);
    }
    totalCoinUpdateHandler(nullptr);
}

void CharacterLayer::totalCoinUpdateHandler(KZEvent*) {
    PopupParts::showTotalCoin(popupBody->getChildByTag(TAG_COIN_TOTAL));
}

// An exact match is enough: 1000 coins buy the character priced 1000 and leave 0. Without user
// data nothing can be bought.
bool CharacterLayer::checkBuy(int price) {
    UserData* user = PopupParts::userData();
    return user && user->totalCoin >= price;
}

void CharacterLayer::buyCharacter(int c) {
    UserData* user = PopupParts::userData();
    if (!user) return;
    const int price = getCharacterPrice(c);
    const std::string name = getCharacterText(c);
    if (checkBuy(price)) {
        {
            // The inner braces end the batch before the redraw and the event below, so listeners
            // run after it has closed.
            UserData::Batch oneSave;  // the price and the character are saved together
            user->setTotalCoin(user->totalCoin - price);
            user->setHaveCharacter(static_cast<_enCharacterType>(c), true);
        }
        // Disables the button of the character just bought, so a second tap cannot charge for it
        // again.
        updateData();
        KZGameEventDispatcher::send(GameEvents::GAME_CHARACTER_UPDATE);
        platformHelper::GA_TrackEvent("CharacterView.Buy", "success", name.c_str(), 100);
    } else {
        platformHelper::GA_TrackEvent("CharacterView.Buy", "failed", name.c_str(), 100);
        PopupParts::openOnRunningScene(LayerController::LAYER_PURCHASE_MESSAGE);
    }
}

void CharacterLayer::buyButtonTouchEvent(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    if (type == engine::ui::Widget::TouchEventType::BEGAN) {
        PopupParts::playButtonSound();
    } else if (type == engine::ui::Widget::TouchEventType::ENDED) {
        // The user data pointer holds the character number itself, not an address, so it is cast
        // back and never dereferenced.
        buyCharacter(
            static_cast<int>(reinterpret_cast<intptr_t>(static_cast<engine::Node*>(sender)->getUserData())));
    }
}

void CharacterLayer::backButtonTouchEvent(engine::Ref*, engine::ui::Widget::TouchEventType type) {
    if (type == engine::ui::Widget::TouchEventType::BEGAN) {
        PopupParts::playBackSound();
    } else if (type == engine::ui::Widget::TouchEventType::ENDED) {
        PopupParts::close(this);
    }
}

// The key has no press and release phases, so sound and close happen in one call, unlike the touch
// handler above.
void CharacterLayer::backButtonEvent() {
    PopupParts::playBackSound();
    PopupParts::close(this);
}
