// A save copied from elsewhere or damaged by hand: a coin total below zero buys no continue, and
// the refused purchase leaves the saved total as it was.
#include <gtest/gtest.h>

#include <climits>

#include "app/LayerController.h"
#include "data/GameData.h"
#include "data/UserData.h"
#include "data/UserDefaultManager.h"
#include "tests/e2e/GameSession.h"

namespace e2e {
namespace {

using L = LayerController;

TEST(DamagedSave, ANegativeCoinTotalPaysForNoContinue) {
    GameSession s;
    UserDefaultManager::getInstance()->setIntegerForKey(UserData::KEY_TOTAL_COIN, INT_MIN);
    s.restart();
    s.reachTitle();
    EXPECT_EQ(s.game().userData()->totalCoin, 0);
    ASSERT_TRUE(s.press(L::LAYER_MENU, buttons::kPlay));
    s.settle();
    s.climb(20, 1500);
    ASSERT_TRUE(s.fallToDeath(1500));

    ASSERT_TRUE(s.press(L::LAYER_CONTINUE_MESSAGE, buttons::kYes));
    EXPECT_NE(s.popup(L::LAYER_PURCHASE_MESSAGE), nullptr) << "the not-enough-coins question";
    EXPECT_NE(s.popup(L::LAYER_CONTINUE_MESSAGE), nullptr);
    EXPECT_EQ(s.game().gameData()->continueCount, 0);
    EXPECT_EQ(savedKeysOnDisk(s.game().dataDir())["KEY_1"], std::to_string(INT_MIN));
}

}  // namespace
}  // namespace e2e
