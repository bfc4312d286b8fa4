// The coin shop and the not-enough-coins question: packs, the host's answers, closing, and the
// middle banner handed back to a continue question beneath.
#include <gtest/gtest.h>

#include "app/GameEvents.h"
#include "app/LayerController.h"
#include "app/LayerManager.h"
#include "data/GameData.h"
#include "platform/NativeCallbacks.h"
#include "tests/screens_popups/PopupFixture.h"
#include "ui/ContinueMessageLayer.h"
#include "ui/PurchaseLayer.h"

namespace popups {
namespace {

using Shop = PurchaseLayer;
constexpr int kShop = LayerController::LAYER_PURCHASE;
constexpr int kNotEnough = LayerController::LAYER_PURCHASE_MESSAGE;
constexpr int kContinue = LayerController::LAYER_CONTINUE_MESSAGE;

class CoinShop : public PopupFixture {
protected:
    BaseLayer* openWith(int coins) {
        user()->setTotalCoin(coins);
        BaseLayer* layer = open(kShop);
        clearRecords();
        return layer;
    }
    /// The buy button of pack i (the rows share their tags and z-order, so they keep row order).
    static engine::ui::Button* buy(BaseLayer* layer, int i) { return buttons(layer).at(i); }
    /// The TTF labels of one kind (tag) in row order.
    static std::vector<std::string> rowTexts(BaseLayer* layer, int tag) {
        std::vector<std::string> texts;
        for (engine::Node* child : layer->getPopupBody()->getChildren())
            if (child->getTag() == tag) texts.push_back(textOf(child));
        return texts;
    }
};

TEST_F(CoinShop, ListsTheFivePacksWithCoinsAndBonus) {
    BaseLayer* layer = openWith(77);
    EXPECT_EQ(
        rowTexts(layer, Shop::TAG_AMOUNT),
        (std::vector<std::string>{"4000 Coin", "11000 Coin", "25000 Coin", "40000 Coin", "100000 Coin"}));
    EXPECT_EQ(rowTexts(layer, Shop::TAG_PRICE),
              (std::vector<std::string>{"$ 1.99", "$ 4.99", "$ 9.99", "$ 14.99", "$ 29.99"}));
    EXPECT_EQ(textOf(part(layer, Shop::TAG_COIN_TOTAL)), "77");
    ASSERT_EQ(buttons(layer).size(), 6u);
    EXPECT_EQ(buttons(layer).back()->getTag(), Shop::TAG_CLOSE);
    for (int i = 0; i < Shop::PACK_COUNT; ++i) {
        EXPECT_EQ(buy(layer, i)->getPosition(), engine::Vec2(200.f, 150.f - 130.f * static_cast<float>(i)));
        EXPECT_EQ(buy(layer, i)->getTag(), Shop::TAG_BUY);
        EXPECT_EQ(buy(layer, i)->getLocalZOrder(), Shop::TAG_BUY);
    }
}

// Buying only asks the host; the host's success report credits coins plus bonus.
TEST_F(CoinShop, HostSuccessCreditsThePackWithItsBonus) {
    const int credited[] = {4000, 11000, 25000, 40000, 100000};
    for (int i = 0; i < Shop::PACK_COUNT; ++i) {
        SCOPED_TRACE(i);
        BaseLayer* layer = openWith(5);
        tap(buy(layer, i));
        EXPECT_EQ(calls(), std::vector<std::string>{"IAP_BuyItem " + std::to_string(i)});
        EXPECT_EQ(effects(), std::vector<std::string>{"sound/btn_01.wav"});
        EXPECT_EQ(user()->totalCoin, 5);
        LayerManager::getInstance()->loadWaitngPopupLayer();
        clearRecords();
        NativeCallbacks::successPurchase(i);
        EXPECT_EQ(user()->totalCoin, 5 + credited[i]);
        EXPECT_EQ(textOf(part(layer, Shop::TAG_COIN_TOTAL)), std::to_string(5 + credited[i]));
        EXPECT_EQ(popup(LayerController::LAYER_WAITING), nullptr);
        EXPECT_EQ(calls(), std::vector<std::string>{ga("PurchaseView.Buy", "click", "success", credited[i])});
        back();
    }
    restart();
    EXPECT_EQ(user()->totalCoin, 5 + 100000);
}

TEST_F(CoinShop, FailureOrAnUnknownPackCreditsNothing) {
    openWith(10);
    LayerManager::getInstance()->loadWaitngPopupLayer();
    NativeCallbacks::failedPurchase(1);
    EXPECT_EQ(popup(LayerController::LAYER_WAITING), nullptr);
    EXPECT_EQ(user()->totalCoin, 10);
    NativeCallbacks::successPurchase(5);
    NativeCallbacks::successPurchase(-1);
    EXPECT_EQ(user()->totalCoin, 10);
    EXPECT_EQ(calls(), (std::vector<std::string>{ga("PurchaseView.Buy", "click", "failed", 100),
                                                 ga("PurchaseView.Buy", "click", "success", 0),
                                                 ga("PurchaseView.Buy", "click", "success", 0)}));
}

TEST_F(CoinShop, CloseButtonIsSilentTheBackKeyIsNotAndAClosedShopCreditsNothing) {
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "back key" : "close button");
        BaseLayer* layer = openWith(0);
        if (byKey)
            back();
        else
            tap(part(layer, Shop::TAG_CLOSE));
        EXPECT_EQ(popup(kShop), nullptr);
        EXPECT_EQ(effects(),
                  byKey ? std::vector<std::string>{"sound/backbtn_01.wav"} : std::vector<std::string>{});
        EXPECT_EQ(calls(), std::vector<std::string>{ga("PurchaseView", "close", "", 100)});
        NativeCallbacks::successPurchase(1);
        EXPECT_EQ(user()->totalCoin, 0);
    }
}

TEST_F(CoinShop, NotEnoughCoinsYesOpensTheShopAndNoOrBackOnlyClose) {
    const struct {
        const char* name;
        int button;  // -1: the back key
        bool shopOpens;
        const char* sound;
    } cases[] = {{"yes", 0, true, "sound/btn_01.wav"},
                 {"no", 1, false, "sound/btn_01.wav"},
                 {"back key", -1, false, "sound/backbtn_01.wav"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BaseLayer* question = open(kNotEnough);
        ASSERT_EQ(buttons(question).size(), 2u);
        clearRecords();
        if (c.button < 0)
            back();
        else
            tap(buttons(question)[c.button]);
        EXPECT_EQ(popup(kNotEnough), nullptr);
        EXPECT_EQ(popup(kShop) != nullptr, c.shopOpens);
        EXPECT_EQ(effects(), std::vector<std::string>{c.sound});
        // No continue question beneath: nobody asks for the middle banner.
        EXPECT_EQ(game.host().count("AD_ShowMiddleBanner"), 0);
        if (popup(kShop)) popup(kShop)->removeFromParent();
        game.runFrames(1);
    }
}

// Too few coins for a continue: the not-enough question, the shop, a purchase, and back to the
// continue question with the banner shown again, the new total, and the price unchanged.
TEST_F(CoinShop, ContinueBeneathGetsItsBannerBackAndThenPays) {
    game.gameData()->continueCount = 1;
    user()->setTotalCoin(999);
    BaseLayer* continueQuestion = open(kContinue);
    const std::string price = textOf(part(continueQuestion, ContinueMessageLayer::TAG_PRICE));
    EXPECT_EQ(price, "Continue a 1000 Coin");

    // No on the question: the banner comes back.
    tap(part(continueQuestion, ContinueMessageLayer::TAG_YES));
    ASSERT_NE(popup(kNotEnough), nullptr);
    clearRecords();
    tap(buttons(popup(kNotEnough))[1]);
    EXPECT_EQ(calls(), std::vector<std::string>{"AD_ShowMiddleBanner"});

    // Back key on the question: the same.
    tap(part(continueQuestion, ContinueMessageLayer::TAG_YES));
    clearRecords();
    back();
    EXPECT_EQ(popup(kNotEnough), nullptr);
    EXPECT_EQ(calls(), std::vector<std::string>{"AD_ShowMiddleBanner"});

    // Yes leads on to the shop without the banner; buying pack 0 and closing brings it back.
    tap(part(continueQuestion, ContinueMessageLayer::TAG_YES));
    clearRecords();
    tap(buttons(popup(kNotEnough))[0]);
    BaseLayer* shop = popup(kShop);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(game.host().count("AD_ShowMiddleBanner"), 0);
    tap(buy(shop, 0));
    NativeCallbacks::successPurchase(0);
    EXPECT_EQ(textOf(part(continueQuestion, ContinueMessageLayer::TAG_COIN_TOTAL)), "4999");
    clearRecords();
    tap(part(shop, Shop::TAG_CLOSE));
    EXPECT_EQ(calls(),
              (std::vector<std::string>{"AD_ShowMiddleBanner", ga("PurchaseView", "close", "", 100)}));
    EXPECT_EQ(popup(kContinue), continueQuestion);
    EXPECT_EQ(textOf(part(continueQuestion, ContinueMessageLayer::TAG_PRICE)), price);

    tap(part(continueQuestion, ContinueMessageLayer::TAG_YES));
    EXPECT_EQ(popup(kContinue), nullptr);
    EXPECT_EQ(user()->totalCoin, 3999);
}

}  // namespace
}  // namespace popups
