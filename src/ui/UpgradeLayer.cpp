// The upgrade shop.
#include "ui/UpgradeLayer.h"

#include <cstdint>

#include "app/GameEvents.h"
#include "app/KZGameEventDispatcher.h"
#include "app/LayerController.h"
#include "app/ResolutionUtil.h"
#include "data/GameData.h"
#include "data/UserData.h"
#include "platform/platformHelper.h"
#include "ui/PopupParts.h"

namespace {
// One row per item: its picture, its analytics action, its saved step, and its price and setter.
struct ItemRow {
    const char* icon;
    const char* action;
    // Pointers to members let updateRow and addStep serve all four items. The step is read through
    // this one and written only through setStep, which also saves it.
    int UserData::*step;
    // Takes the step already owned and returns the cost of the next one; 0 means there is no
    // further step to sell.
    int (*price)(int step);
    // Takes the new step itself, not an increment.
    void (UserData::*setStep)(int step);
};
// The order must match the Row enum, because getUpgradeText, init, updateRow and addStep all use
// the row number as the index here.
const ItemRow kRows[UpgradeLayer::ROW_COUNT] = {
    {"test/ui/img_item_spring.png", "click.Spring", &UserData::springStep, &GameData::springStepToUpgradeCoin,
     &UserData::setSpringStep},
    {"test/ui/img_item_shild.png", "click.Shield", &UserData::shieldStep, &GameData::shieldStepToUpgradeCoin,
     &UserData::setShieldStep},
    {"test/ui/img_item_magnet.png", "click.Magnet", &UserData::magnetStep, &GameData::magnetStepToUpgradeCoin,
     &UserData::setMagnetStep},
    {"test/ui/img_item_fever.png", "click.Fever", &UserData::feverStep, &GameData::feverStepToUpgradeCoin,
     &UserData::setFeverStep},
};

// Rows run downwards from the top, 130 apart: rows 0 to 3 sit at 130, 0, -130 and -260.
float rowY(int row) {
    return 130.f - 130.f * static_cast<float>(row);
}
}  // namespace

std::string UpgradeLayer::getUpgradeText(int row) {
    // The range check keeps a wrong index from reading past the table.
    return row >= 0 && row < ROW_COUNT ? kRows[row].action : "";
}

bool UpgradeLayer::init() {
    BaseLayer::init();
    createPopupBg(engine::Size(640.f, 900.f), true, ResolutionUtil::getCenter());
    const PopupParts::BodyAdder add{popupBody, true};
    PopupParts::bind(PopupParts::addShopHeader(add, "test/ui/title_upgrade.png", TAG_TITLE_SHADOW, TAG_TITLE,
                                               TAG_BACK, TAG_LIST_PANEL),
                     this, &UpgradeLayer::backButtonTouchEvent);
    PopupParts::addCoinRow(add, 240.f, 500.f, -200.f, 230.f, {TAG_COIN_PANEL, TAG_COIN_ICON, TAG_COIN_TOTAL});

    for (int i = 0; i < ROW_COUNT; ++i) {
        const float y = rowY(i);
        // These four tags are the same for each row, so a lookup by tag can't pick out one row's
        // copy. Only elements that updateRow changes later need a tag of their own.
        PopupParts::addListRow(add, y, kRows[i].icon, 0.7f,
                               {TAG_ROW_SHADOW, TAG_ROW_FRAME, TAG_ICON_FRAME, TAG_ICON});
        add(PopupParts::text("TIME INCREASES", 28.f, engine::Vec2(-165.f, y + 20.f), engine::Vec2(0.f, 0.5f)),
            TAG_TEXT);
        for (int k = 0; k < STEP_COUNT; ++k) {
            // The five pips stand 26 apart, from x -150 to -46.
            const engine::Vec2 at(-150.f + 26.f * static_cast<float>(k), y - 20.f);
            engine::Sprite* empty = PopupParts::sprite("test/ui/start.png", at, 0.7f);
            empty->setColor(engine::Color3B(0, 0, 0));
            // Each row takes a block of five tags: row 2, pip 3 gets 112 + 10 + 3 = 125. The last
            // one is 131, just below TAG_FILLED_PIP, so a further row or step would need the
            // enum's bases moved.
            add(empty, TAG_EMPTY_PIP + STEP_COUNT * i + k);
            // The lit pip is smaller than the black one at the same spot, which leaves a dark rim
            // around it. It starts hidden, and updateRow shows it once the step is owned.
            engine::Sprite* filled = PopupParts::sprite("test/ui/start.png", at, 0.6f);
            filled->setVisible(false);
            add(filled, TAG_FILLED_PIP + STEP_COUNT * i + k);
        }
        // The column is given the row number i, which buyButtonTouchEvent later reads back from
        // the button. Price, backdrop and button each have four tags in a run (153 to 156, 157 to
        // 160, 161 to 164), one per row.
        PopupParts::bind(PopupParts::addBuyColumn(
                             add, y, i, {TAG_PRICE_COIN, TAG_PRICE + i, TAG_BUY_BACKDROP + i, TAG_BUY + i}),
                         this, &UpgradeLayer::buyButtonTouchEvent);
    }

    KZGameEventDispatcher::getInstance()->addEventListener(GameEvents::TOTAL_COIN_UPDATE, this,
                                                           &UpgradeLayer::totalCoinUpdateHandler);
    // Has to come after the loop, since it finds the total, pips, prices and buttons by tag in the
    // finished body.
    updateData();
    return true;
}

void UpgradeLayer::onEnter() {
    BaseLayer::onEnter();
    PopupParts::swallowTouches(this);
    platformHelper::GA_TrackEvent("UpgradeView", "open", "", 100);
}

void UpgradeLayer::onExit() {
    // Asks only for an existing dispatcher, so leaving the scene during shutdown doesn't create a
    // new one.
    if (KZGameEventDispatcher* events = KZGameEventDispatcher::getInstanceIfExists())
        events->removeEventListener(GameEvents::TOTAL_COIN_UPDATE, this);
    platformHelper::GA_TrackEvent("UpgradeView", "close", "", 100);
    BaseLayer::onExit();
}

void UpgradeLayer::setData(void*) {}

bool UpgradeLayer::onTouchBegan(engine::Touch*, engine::Event*) {
    return true;
}

void UpgradeLayer::updateData() {
    // The handler ignores its event, so null will do for a direct call.
    totalCoinUpdateHandler(nullptr);
    updateSpringStep();
    updateShieldStep();
    updateMagnetStep();
    updateFeverStep();
}

void UpgradeLayer::totalCoinUpdateHandler(KZEvent*) {
    // Reads the current total instead of a payload, so it serves both the first fill and the
    // update that addStep sends after a sale.
    PopupParts::showTotalCoin(popupBody->getChildByTag(TAG_COIN_TOTAL));
}

void UpgradeLayer::updateSpringStep() {
    updateRow(ROW_SPRING);
}
void UpgradeLayer::updateShieldStep() {
    updateRow(ROW_SHIELD);
}
void UpgradeLayer::updateMagnetStep() {
    updateRow(ROW_MAGNET);
}
void UpgradeLayer::updateFeverStep() {
    updateRow(ROW_FEVER);
}

void UpgradeLayer::updateRow(int row) {
    UserData* user = PopupParts::userData();
    // Without user data the row keeps what it last showed.
    if (!user) return;
    const int step = user->*kRows[row].step;
    for (int k = 0; k < STEP_COUNT; ++k) {
        // Pip k is lit when k is below the step: step 3 lights pips 0, 1 and 2, and step 0 lights
        // none.
        if (engine::Node* pip = popupBody->getChildByTag(TAG_FILLED_PIP + STEP_COUNT * row + k))
            pip->setVisible(k < step);
    }
    const int price = kRows[row].price(step);
    engine::Node* label = popupBody->getChildByTag(TAG_PRICE + row);
    // Price 0 marks a finished item: the label shows the no-price text and the button stops taking
    // touches. Nothing here enables it again, as addStep only ever raises a step.
    if (price == 0) {
        PopupParts::setNumberText(label, PopupParts::NO_PRICE);
        if (auto* buy = dynamic_cast<engine::ui::Button*>(popupBody->getChildByTag(TAG_BUY + row)))
            buy->setEnabled(false);
    } else {
        PopupParts::setNumber(label, price);
    }
}

bool UpgradeLayer::checkBuy(int price) {
    UserData* user = PopupParts::userData();
    // Having exactly the price is enough; missing user data counts as not being able to pay.
    return user && user->totalCoin >= price;
}

void UpgradeLayer::addSpringStep() {
    addStep(ROW_SPRING);
}
void UpgradeLayer::addShieldStep() {
    addStep(ROW_SHIELD);
}
void UpgradeLayer::addMagnetStep() {
    addStep(ROW_MAGNET);
}
void UpgradeLayer::addFeverStep() {
    addStep(ROW_FEVER);
}

void UpgradeLayer::addStep(int row) {
    UserData* user = PopupParts::userData();
    if (!user) return;
    const ItemRow& item = kRows[row];
    const int step = user->*item.step;
    const int price = item.price(step);
    // Stops a finished item here as well, not only through the disabled button; otherwise a price
    // of 0 would pass checkBuy and push the step past its last value.
    if (price == 0) return;
    // Reports the attempt before its outcome, so each try sends two events: this one and then
    // "success" or "failed". The value is the step being bought, not the one owned.
    platformHelper::GA_TrackEvent("UpgradeView.Buy", item.action, "", step + 1);
    if (checkBuy(price)) {
        platformHelper::GA_TrackEvent("UpgradeView.Buy", item.action, "success", step + 1);
        {
            UserData::Batch oneSave;  // the price and the step are saved together
            // checkBuy has just passed, so the total can't drop below 0: 300 coins at a price of
            // 300 leave 0.
            user->setTotalCoin(user->totalCoin - price);
            (user->*item.setStep)(step + 1);
        }
        // Runs after the inner block has ended the batch, so the row is redrawn and listeners are
        // told only once both changes are made.
        updateRow(row);
        // updateRow leaves the coin total alone; this event refreshes it, here through
        // totalCoinUpdateHandler and in whatever else listens.
        KZGameEventDispatcher::send(GameEvents::TOTAL_COIN_UPDATE);
    } else {
        platformHelper::GA_TrackEvent("UpgradeView.Buy", item.action, "failed", step + 1);
        // Nothing has been charged or saved at this point, and the shop stays open beneath the
        // question.
        PopupParts::openOnRunningScene(LayerController::LAYER_PURCHASE_MESSAGE);
    }
}

void UpgradeLayer::buyButtonTouchEvent(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    if (type == engine::ui::Widget::TouchEventType::BEGAN) {
        PopupParts::playButtonSound();
    } else if (type == engine::ui::Widget::TouchEventType::ENDED) {
        // The button's user data holds the row number itself in place of an address. The sender is
        // cast to Node first because the user data is read there, and intptr_t takes the
        // pointer-sized value before it is narrowed to int.
        switch (
            static_cast<int>(reinterpret_cast<intptr_t>(static_cast<engine::Node*>(sender)->getUserData()))) {
            case ROW_SPRING:
                addSpringStep();
                break;
            case ROW_SHIELD:
                addShieldStep();
                break;
            case ROW_MAGNET:
                addMagnetStep();
                break;
            case ROW_FEVER:
                addFeverStep();
                break;
            default:
                break;
        }
    }
}

void UpgradeLayer::backButtonTouchEvent(engine::Ref*, engine::ui::Widget::TouchEventType type) {
    if (type == engine::ui::Widget::TouchEventType::BEGAN) {
        PopupParts::playBackSound();
    } else if (type == engine::ui::Widget::TouchEventType::ENDED) {
        PopupParts::close(this);
    }
}

void UpgradeLayer::backButtonEvent() {
    PopupParts::playBackSound();
    PopupParts::close(this);
}
