// The upgrade shop: buying steps with exact and short coin totals, the full row, and closing.
#include <gtest/gtest.h>

#include "app/GameEvents.h"
#include "app/LayerController.h"
#include "tests/screens_popups/PopupFixture.h"
#include "ui/UpgradeLayer.h"

namespace popups {
namespace {

using Upgrade = UpgradeLayer;
constexpr int kUpgrade = LayerController::LAYER_UPGRADE;

class UpgradeShop : public PopupFixture {
protected:
    // Sets the coins before opening, so the layer is built with that total. Records are cleared
    // after opening, which keeps the "open" report out of the lists that the tests compare with
    // calls().
    BaseLayer* openWith(int coins) {
        user()->setTotalCoin(coins);
        BaseLayer* layer = open(kUpgrade);
        clearRecords();
        return layer;
    }
    // Pips are numbered row by row: with five steps to a row, pip 1 of row 3 has the tag
    // TAG_FILLED_PIP + 16. The node is used without a null check, so row and pip must both be in
    // range.
    static bool filled(BaseLayer* layer, int row, int pip) {
        return part(layer, Upgrade::TAG_FILLED_PIP + Upgrade::STEP_COUNT * row + pip)->isVisible();
    }
    static int filledCount(BaseLayer* layer, int row) {
        int n = 0;
        for (int k = 0; k < Upgrade::STEP_COUNT; ++k) n += filled(layer, row, k) ? 1 : 0;
        return n;
    }
    // Reads the stored step from the user data, not from the layer, so a test can tell a real
    // purchase from a mere redraw. The table must stay in the order of the ROW_ constants, and row
    // must be 0 to 3.
    int steps(int row) const {
        const int UserData::*field[] = {&UserData::springStep, &UserData::shieldStep, &UserData::magnetStep,
                                        &UserData::feverStep};
        return user()->*field[row];
    }
};

// The magnet step is set before opening because the test checks that a freshly built layer shows
// progress already made. It calls open() directly instead of openWith() so that the "open" report
// is still recorded for the last check.
TEST_F(UpgradeShop, ElementsSitAtTheirPlacesWithZOrderEqualToTag) {
    user()->setMagnetStep(2);
    BaseLayer* layer = open(kUpgrade);
    // The samples pin the grid spacing: rows are 130 apart (the row 2 pip at y -150, the row 3 pip
    // at -280) and pips are 26 apart (pip 1 at x -124, pip 4 at -46).
    const struct {
        int tag;
        engine::Vec2 at;
    } placed[] = {{Upgrade::TAG_TITLE, {0.f, 370.f}},
                  {Upgrade::TAG_BACK, {-250.f, 370.f}},
                  {Upgrade::TAG_COIN_TOTAL, {230.f, 240.f}},
                  {Upgrade::TAG_EMPTY_PIP + 5 * 2 + 4, {-46.f, -150.f}},
                  {Upgrade::TAG_FILLED_PIP + 5 * 3 + 1, {-124.f, -280.f}},
                  {Upgrade::TAG_PRICE + 1, {17.f, -20.f}},
                  {Upgrade::TAG_BUY_BACKDROP + 2, {200.f, -130.f}},
                  {Upgrade::TAG_BUY + 3, {200.f, -260.f}}};
    for (const auto& p : placed) {
        engine::Node* node = part(layer, p.tag);
        ASSERT_NE(node, nullptr) << p.tag;
        EXPECT_EQ(node->getPosition(), p.at) << p.tag;
        EXPECT_EQ(node->getLocalZOrder(), p.tag);
    }
    // The buy button carries its row number as the pointer value itself, so this user data must
    // never be dereferenced.
    EXPECT_EQ(part(layer, Upgrade::TAG_BUY + 2)->getUserData(), reinterpret_cast<void*>(2));
    EXPECT_EQ(filledCount(layer, Upgrade::ROW_MAGNET), 2);
    // The label shows the price of the next step: 7000 after two magnet steps, 2000 for the
    // untouched spring row.
    EXPECT_EQ(textOf(part(layer, Upgrade::TAG_PRICE + Upgrade::ROW_MAGNET)), "7000");
    EXPECT_EQ(textOf(part(layer, Upgrade::TAG_PRICE + Upgrade::ROW_SPRING)), "2000");
    EXPECT_EQ(calls(), std::vector<std::string>{ga("UpgradeView", "open", "", 100)});
}

// Every row's buy button raises its own item with exactly the price of the first step.
TEST_F(UpgradeShop, ExactlyTheFirstPriceBuysOneStepOfThatRow) {
    const char* actions[] = {"click.Spring", "click.Shield", "click.Magnet", "click.Fever"};
    for (int row = 0; row < Upgrade::ROW_COUNT; ++row) {
        SCOPED_TRACE(actions[row]);
        // The restart in the previous pass brings back the step bought there, so all four rows are
        // set to 0 again before the next one is tried.
        for (auto set : {&UserData::setSpringStep, &UserData::setShieldStep, &UserData::setMagnetStep,
                         &UserData::setFeverStep})
            (user()->*set)(0);
        events->listen(GameEvents::TOTAL_COIN_UPDATE);
        BaseLayer* layer = openWith(2000);
        tap(part(layer, Upgrade::TAG_BUY + row));
        EXPECT_EQ(user()->totalCoin, 0);
        // Checking all the rows, not just the tapped one, catches a button wired to the wrong
        // item.
        for (int other = 0; other < Upgrade::ROW_COUNT; ++other)
            EXPECT_EQ(steps(other), other == row ? 1 : 0);
        EXPECT_EQ(filledCount(layer, row), 1);
        EXPECT_TRUE(filled(layer, row, 0));
        EXPECT_EQ(textOf(part(layer, Upgrade::TAG_PRICE + row)), "4000");
        EXPECT_EQ(textOf(part(layer, Upgrade::TAG_COIN_TOTAL)), "0");
        EXPECT_EQ(events->counts[GameEvents::TOTAL_COIN_UPDATE], 1);
        // A purchase sends two reports, the click and then its outcome. The value is the number of
        // the step being bought, so the first step reports 1.
        EXPECT_EQ(calls(), (std::vector<std::string>{ga("UpgradeView.Buy", actions[row], "", 1),
                                                     ga("UpgradeView.Buy", actions[row], "success", 1)}));
        EXPECT_EQ(effects(), std::vector<std::string>{"sound/btn_01.wav"});
        // Only saved values survive the restart, so the checks below show that the step and the
        // spent coins were stored. The layer pointer is dead from here on.
        restart();
        for (int other = 0; other < Upgrade::ROW_COUNT; ++other)
            EXPECT_EQ(steps(other), other == row ? 1 : 0);
        EXPECT_EQ(user()->totalCoin, 0);
    }
}

// 1999 is one below the first price, the closest total that must be refused. Together with the
// exact 2000 of the previous test it fixes the boundary.
TEST_F(UpgradeShop, OneCoinShortOpensNotEnoughCoinsAndChangesNothing) {
    BaseLayer* layer = openWith(1999);
    tap(part(layer, Upgrade::TAG_BUY + Upgrade::ROW_SHIELD));
    ASSERT_NE(popup(LayerController::LAYER_PURCHASE_MESSAGE), nullptr);
    EXPECT_EQ(popup(kUpgrade), layer);
    EXPECT_EQ(user()->shieldStep, 0);
    EXPECT_EQ(user()->totalCoin, 1999);
    EXPECT_EQ(filledCount(layer, Upgrade::ROW_SHIELD), 0);
    // The refused purchase still reports step 1, the step that was asked for, although shieldStep
    // stays 0.
    EXPECT_EQ(calls(), (std::vector<std::string>{ga("UpgradeView.Buy", "click.Shield", "", 1),
                                                 ga("UpgradeView.Buy", "click.Shield", "failed", 1)}));
}

TEST_F(UpgradeShop, FifthStepFillsTheRowAndRetiresItsButton) {
    // 37000 is the sum of all five fever prices, which is why the total must end at exactly 0. The
    // first two steps take 2000 and 4000, leaving 31000 for the other three.
    BaseLayer* layer = openWith(37000);
    auto* buy = dynamic_cast<engine::ui::Button*>(part(layer, Upgrade::TAG_BUY + Upgrade::ROW_FEVER));
    ASSERT_NE(buy, nullptr);
    std::vector<std::string> expected;
    // The same button is tapped throughout, so the layer has to update its row in place; a rebuilt
    // button would leave this pointer stale.
    for (int step = 1; step <= 5; ++step) {
        tap(buy);
        expected.push_back(ga("UpgradeView.Buy", "click.Fever", "", step));
        expected.push_back(ga("UpgradeView.Buy", "click.Fever", "success", step));
    }
    EXPECT_EQ(calls(), expected);
    EXPECT_EQ(user()->totalCoin, 0);
    EXPECT_EQ(user()->feverStep, 5);
    EXPECT_EQ(filledCount(layer, Upgrade::ROW_FEVER), 5);
    EXPECT_EQ(textOf(part(layer, Upgrade::TAG_PRICE + Upgrade::ROW_FEVER)), "-----");
    EXPECT_FALSE(buy->isEnabled());
    EXPECT_EQ(buy->getCurrentPicture(), "test/ui/btn_shop_buy_2.png");

    // With plenty of coins again, only the disabled button can stop a sixth purchase.
    user()->setTotalCoin(50000);
    clearRecords();
    tap(buy);  // a retired button takes no touch: no sound, no report, no purchase
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(effects().empty());
    EXPECT_EQ(user()->totalCoin, 50000);

    // The restart destroys the old layer and its button, so both are looked up afresh. The full
    // row must now come from the saved step alone.
    restart();
    layer = open(kUpgrade);
    EXPECT_EQ(filledCount(layer, Upgrade::ROW_FEVER), 5);
    EXPECT_EQ(textOf(part(layer, Upgrade::TAG_PRICE + Upgrade::ROW_FEVER)), "-----");
    EXPECT_FALSE(
        dynamic_cast<engine::ui::Button*>(part(layer, Upgrade::TAG_BUY + Upgrade::ROW_FEVER))->isEnabled());
}

TEST_F(UpgradeShop, BackKeyAndBackButtonCloseAtOnceWithTheBackSound) {
    for (bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "back key" : "back button");
        BaseLayer* layer = openWith(500);
        // The menu pointer is taken before closing, so the later comparison also fails if the menu
        // is replaced by a new one.
        BaseLayer* menu = popup(LayerController::LAYER_MENU);
        if (byKey)
            back();
        else
            tap(part(layer, Upgrade::TAG_BACK));
        EXPECT_EQ(popup(kUpgrade), nullptr);
        EXPECT_EQ(popup(LayerController::LAYER_MENU), menu);
        EXPECT_EQ(effects(), std::vector<std::string>{"sound/backbtn_01.wav"});
        EXPECT_EQ(calls(), std::vector<std::string>{ga("UpgradeView", "close", "", 100)});
    }
}

}  // namespace
}  // namespace popups
