// Two fingers on one button, as a player's hand often lands: every button acts once, every popup
// opens once and every purchase is charged or credited once.
#include <gtest/gtest.h>

#include "app/AppManager.h"
#include "app/LayerController.h"
#include "data/GameData.h"
#include "data/UserData.h"
#include "engine/scene/Scene.h"
#include "game/GameTypes.h"
#include "game/PlayerNode.h"
#include "tests/e2e/GameSession.h"
#include "ui/MenuLayer.h"

namespace e2e {
namespace {

using L = LayerController;
using namespace buttons;

TEST(TwoFingers, EachButtonActsOnceAndEachPurchaseCountsOnce) {
    GameSession s;
    s.waitForGameScene();
    s.closeInterstitial();
    UserData* user = s.game().userData();
    user->setTotalCoin(5000);

    // Coin shop: one shop, one purchase request, one credit of 10000 + 1000.
    ASSERT_TRUE(s.pressWithTwoFingers(L::LAYER_MENU, "test/ui/text_shop.png"));
    EXPECT_EQ(s.popupCount(L::LAYER_PURCHASE), 1);
    ASSERT_TRUE(s.pressWithTwoFingers(L::LAYER_PURCHASE, kBuy, 1));
    s.runFrames(2);  // the sandbox store answers
    EXPECT_EQ(s.host().count("IAP_BuyItem 1"), 1);
    EXPECT_EQ(user->totalCoin, 16000);
    ASSERT_TRUE(s.press(L::LAYER_PURCHASE, kBack));
    EXPECT_EQ(s.popup(L::LAYER_PURCHASE), nullptr);

    // Upgrade shop: one step of the spring for 2000.
    ASSERT_TRUE(s.pressWithTwoFingers(L::LAYER_MENU, "test/ui/title_upgrade.png"));
    EXPECT_EQ(s.popupCount(L::LAYER_UPGRADE), 1);
    ASSERT_TRUE(s.pressWithTwoFingers(L::LAYER_UPGRADE, kBuy, 0));
    EXPECT_EQ(user->springStep, 1);
    EXPECT_EQ(user->totalCoin, 14000);
    ASSERT_TRUE(s.press(L::LAYER_UPGRADE, kBack));

    // Character shop: ONI for 1000, once.
    ASSERT_TRUE(s.pressWithTwoFingers(L::LAYER_MENU, "test/ui/title_character.png"));
    EXPECT_EQ(s.popupCount(L::LAYER_CHARACTER), 1);
    ASSERT_TRUE(s.pressWithTwoFingers(L::LAYER_CHARACTER, kBuy, CHARACTER_ONI));
    EXPECT_TRUE(user->haveCharacter[CHARACTER_ONI]);
    EXPECT_EQ(user->totalCoin, 13000);
    ASSERT_TRUE(s.press(L::LAYER_CHARACTER, kBack));

    // A run past the tutorial, then pause: one pause menu, and its play lets the run go on.
    ASSERT_TRUE(s.press(L::LAYER_MENU, kPlay));
    s.settle();
    s.touchWorld();
    ASSERT_TRUE(s.climb(40, 1500));
    ASSERT_TRUE(s.pressWithTwoFingers(L::LAYER_GAME_UI, kPause));
    s.settle();
    EXPECT_EQ(s.popupCount(L::LAYER_MENU), 1);
    ASSERT_TRUE(s.press(L::LAYER_MENU, kPlay));
    s.settle();
    EXPECT_EQ(s.menu(), nullptr);
    EXPECT_FALSE(AppManager::getInstance()->paused);

    // Continue: paid once.
    ASSERT_TRUE(s.fallToDeath(1500));
    const int coins = user->totalCoin;
    ASSERT_TRUE(s.pressWithTwoFingers(L::LAYER_CONTINUE_MESSAGE, kYes));
    EXPECT_EQ(s.popup(L::LAYER_CONTINUE_MESSAGE), nullptr);
    EXPECT_EQ(s.popup(L::LAYER_PURCHASE_MESSAGE), nullptr);
    EXPECT_EQ(s.game().gameData()->continueCount, 1);
    EXPECT_EQ(user->totalCoin, coins - 500);
    ASSERT_NE(s.player(), nullptr);
    EXPECT_FALSE(s.player()->isDying);
}

}  // namespace
}  // namespace e2e
