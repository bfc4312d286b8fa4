// The character shop and the "Buy Character?" question.
#include <gtest/gtest.h>

#include "app/GameEvents.h"
#include "app/LayerController.h"
#include "tests/screens_popups/PopupFixture.h"
#include "ui/CharacterLayer.h"

namespace popups {
namespace {

using Shop = CharacterLayer;
constexpr int kShop = LayerController::LAYER_CHARACTER;
constexpr int kQuestion = LayerController::LAYER_CHARACTER_MESSAGE;

class CharacterShop : public PopupFixture {
protected:
    BaseLayer* openWith(int coins) {
        // Set before the shop opens, so the shop is built with this total. The report of the
        // opening is cleared afterwards, which leaves only what the test itself causes.
        user()->setTotalCoin(coins);
        BaseLayer* layer = open(kShop);
        clearRecords();
        return layer;
    }
    static engine::ui::Button* buy(BaseLayer* layer, int c) {
        // The tags of one kind run on by character index, so base plus c picks the row. The result
        // is null if the element is missing or is not a button.
        return dynamic_cast<engine::ui::Button*>(part(layer, Shop::TAG_BUY + c));
    }
    static std::string price(BaseLayer* layer, int c) { return textOf(part(layer, Shop::TAG_PRICE + c)); }
};

TEST_F(CharacterShop, FreshSaveOwnsOnlyVelt) {
    user()->setTotalCoin(321);
    BaseLayer* layer = open(kShop);
    EXPECT_EQ(calls(), std::vector<std::string>{ga("CharacterView", "open", "", 100)});
    // One row per character index; the loop runs to CHARACTER_COUNT, so a new character needs a
    // row here. Dashes stand in for the price of an owned character. The other buttons are enabled
    // although 321 coins pay for none of them: the coins are checked on the press.
    const struct {
        const char* price;
        bool buyable;
    } rows[] = {{"-----", false}, {"1000", true}, {"1800", true}, {"2500", true}};
    for (int c = 0; c < Shop::CHARACTER_COUNT; ++c) {
        SCOPED_TRACE(Shop::getCharacterText(c));
        EXPECT_EQ(price(layer, c), rows[c].price);
        ASSERT_NE(buy(layer, c), nullptr);
        EXPECT_EQ(buy(layer, c)->isEnabled(), rows[c].buyable);
        // Rows are 130 apart: for c = 2 the button is at 130 - 260 = -130 and the price at 110 -
        // 260 = -150.
        EXPECT_EQ(buy(layer, c)->getPosition(), engine::Vec2(200.f, 130.f - 130.f * static_cast<float>(c)));
        EXPECT_EQ(part(layer, Shop::TAG_PRICE + c)->getPosition(),
                  engine::Vec2(17.f, 110.f - 130.f * static_cast<float>(c)));
    }
    EXPECT_EQ(textOf(part(layer, Shop::TAG_COIN_TOTAL)), "321");
}

TEST_F(CharacterShop, ExactlyThePriceBuysOniWithoutChoosingIt) {
    events->listen(GameEvents::GAME_CHARACTER_UPDATE);
    events->listen(GameEvents::TOTAL_COIN_UPDATE);
    // Exactly the price of 1000, the lowest total that can buy, which must leave 0.
    BaseLayer* layer = openWith(1000);
    tap(buy(layer, CHARACTER_ONI));
    EXPECT_EQ(user()->totalCoin, 0);
    EXPECT_TRUE(user()->haveCharacter[CHARACTER_ONI]);
    EXPECT_EQ(user()->character, CHARACTER_VELT);
    EXPECT_FALSE(buy(layer, CHARACTER_ONI)->isEnabled());
    EXPECT_EQ(price(layer, CHARACTER_ONI), "-----");
    EXPECT_EQ(textOf(part(layer, Shop::TAG_COIN_TOTAL)), "0");
    EXPECT_EQ(events->counts[GameEvents::GAME_CHARACTER_UPDATE], 1);
    // The purchase sends no total-coin event, yet the shop's own total already reads 0 above.
    EXPECT_EQ(events->counts[GameEvents::TOTAL_COIN_UPDATE], 0);
    EXPECT_EQ(calls(), std::vector<std::string>{ga("CharacterView.Buy", "success", "ONI", 100)});
    EXPECT_EQ(effects(), std::vector<std::string>{"sound/btn_01.wav"});
    // Checks that the purchase was saved. The restart replaces the event counter, so the counts
    // have to be read before it.
    restart();
    EXPECT_TRUE(user()->haveCharacter[CHARACTER_ONI]);
    EXPECT_EQ(user()->character, CHARACTER_VELT);
    EXPECT_EQ(user()->totalCoin, 0);
}

TEST_F(CharacterShop, OneCoinShortReportsTheNameAndOpensNotEnoughCoins) {
    // One below the price of 2500. The button stays enabled after the refusal, so the purchase can
    // be tried again.
    BaseLayer* layer = openWith(2499);
    tap(buy(layer, CHARACTER_WING));
    EXPECT_NE(popup(LayerController::LAYER_PURCHASE_MESSAGE), nullptr);
    EXPECT_FALSE(user()->haveCharacter[CHARACTER_WING]);
    EXPECT_EQ(user()->totalCoin, 2499);
    EXPECT_TRUE(buy(layer, CHARACTER_WING)->isEnabled());
    EXPECT_EQ(calls(), std::vector<std::string>{ga("CharacterView.Buy", "failed", "WING", 100)});
}

TEST_F(CharacterShop, QuestionYesBecomesTheShopAndNoOnlyCloses) {
    BaseLayer* question = open(kQuestion);
    ASSERT_EQ(buttons(question).size(), 2u);
    clearRecords();
    // The buttons come in the order they were added, yes before no.
    tap(buttons(question)[0]);  // yes
    EXPECT_EQ(popup(kQuestion), nullptr);
    ASSERT_NE(popup(kShop), nullptr);
    EXPECT_EQ(calls(), std::vector<std::string>{ga("CharacterView", "open", "", 100)});
    EXPECT_EQ(effects(), std::vector<std::string>{"sound/btn_01.wav"});

    // Closes the shop that yes opened, so the second question starts from the title and the check
    // for no shop below means something.
    back();
    question = open(kQuestion);
    clearRecords();
    tap(buttons(question)[1]);  // no
    EXPECT_EQ(popup(kQuestion), nullptr);
    EXPECT_EQ(popup(kShop), nullptr);
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(effects(), std::vector<std::string>{"sound/btn_01.wav"});
}

TEST_F(CharacterShop, BackKeyClosesTheShopOrTheQuestionWithTheBackSound) {
    // Closing the shop is reported, closing the question is not, hence its empty list. The menu
    // must still be there each time: the key closes one popup, not the title beneath it.
    const struct {
        int type;
        std::vector<std::string> reports;
    } cases[] = {{kShop, {ga("CharacterView", "close", "", 100)}}, {kQuestion, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        open(c.type);
        clearRecords();
        back();
        EXPECT_EQ(popup(c.type), nullptr);
        EXPECT_NE(popup(LayerController::LAYER_MENU), nullptr);
        EXPECT_EQ(effects(), std::vector<std::string>{"sound/backbtn_01.wav"});
        EXPECT_EQ(calls(), c.reports);
    }
}

TEST_F(CharacterShop, BackButtonClosesWithTheBackSound) {
    BaseLayer* layer = openWith(0);
    // The back button is the first button added to the shop's body. It plays the back sound, not
    // the ordinary button sound.
    tap(buttons(layer).front());
    EXPECT_EQ(popup(kShop), nullptr);
    EXPECT_EQ(effects(), std::vector<std::string>{"sound/backbtn_01.wav"});
}

}  // namespace
}  // namespace popups
