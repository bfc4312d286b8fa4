// A new player's first sessions, end to end: start-up, logo, title, a run with its tutorial,
// deaths, a continue paid with coins bought in the shop, the result screen, a restart, a trip to
// the background, the shops, the character choice and the exit question; then the process starts
// again on the same data and the progress is read back from the settings file.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/AppManager.h"
#include "app/LayerController.h"
#include "data/AppData.h"
#include "data/GameData.h"
#include "data/UserData.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ui/Button.h"
#include "engine/scene/ui/CheckBox.h"
#include "game/GameTiledLayer.h"
#include "game/PlayerNode.h"
#include "tests/e2e/GameSession.h"
#include "ui/GameUILayer.h"
#include "ui/LogoScene.h"
#include "ui/MenuLayer.h"

namespace e2e {
namespace {

using L = LayerController;
using namespace buttons;

// Builds the line under which the host records a tracking call; count() needs it to match exactly.
// An empty label leaves two spaces, as in "GA_TrackEvent ResultView meter  60".
std::string ga(const std::string& category, const std::string& action, const std::string& label, int value) {
    return "GA_TrackEvent " + category + " " + action + " " + label + " " + std::to_string(value);
}

// Needs an open HUD, so call it only while the game scene is up.
std::string hudText(GameSession& s, int tag) {
    return GameSession::textOf(s.hud()->getNode(UI_DISPLAY)->getChildByTag(tag));
}

// A missing popup becomes a text, so the comparison fails readably and the test goes on.
std::string bodyText(BaseLayer* popup, int tag) {
    return popup ? GameSession::textOf(popup->getPopupBody()->getChildByTag(tag)) : "<no popup>";
}

// The title's check boxes in the order added: 0 music, 1 sound effects.
engine::ui::CheckBox* checkBox(MenuLayer* title, int index) {
    // Counts check boxes only, so other children of the body do not shift the index. Null if there
    // are fewer.
    int seen = 0;
    for (engine::Node* child : title->getPopupBody()->getChildren())
        if (auto* box = dynamic_cast<engine::ui::CheckBox*>(child))
            if (seen++ == index) return box;
    return nullptr;
}

// One continuous story in which each section starts from the state the one before it left: coins,
// high scores, owned characters and open popups. Sections cannot be reordered or dropped without
// changing the figures after them. ASSERT guards what later steps depend on, while EXPECT lets the
// story continue.
TEST(Journey, FirstSessionsOfANewPlayer) {
    GameSession s;

    // ---- start-up, logo, game scene ----
    s.runFrames(1);
    ASSERT_NE(dynamic_cast<LogoScene*>(s.scene()), nullptr) << "the logo screen comes first";
    // The one extra frame is the one stepped above, before the logo was checked.
    const int logoFrames = s.waitForGameScene() + 1;
    EXPECT_GE(logoFrames, 195);
    EXPECT_LE(logoFrames, 210) << "the logo screen counts about 200 frames";
    // Bottom to top: world, HUD, title menu, waiting popup.
    std::vector<int> tags;
    for (engine::Node* child : s.scene()->getChildren()) tags.push_back(child->getTag());
    EXPECT_EQ(tags,
              (std::vector<int>{L::LAYER_GAME_TILED, L::LAYER_GAME_UI, L::LAYER_MENU, L::LAYER_WAITING}));
    ASSERT_NE(s.menu(), nullptr);
    EXPECT_TRUE(s.menu()->isTitleScreen());
    EXPECT_EQ(s.host().count("AD_ShowIntersitial"), 1);
    EXPECT_EQ(s.host().count("AD_ShowBanner"), 1);
    EXPECT_EQ(s.game().engine().audio().currentMusic(), "sound/bg_theme1.mp3");
    // While the interstitial is up, play does nothing.
    EXPECT_FALSE(s.press(L::LAYER_MENU, "no such button"));
    // findButton does not look at what lies above a button, so the covered play button is still
    // found. That the menu is still there afterwards shows the touch had no effect.
    s.game().engine().tapNode(s.button(L::LAYER_MENU, kPlay));
    s.runFrames(1);
    ASSERT_NE(s.menu(), nullptr) << "the touch under the waiting popup started nothing";
    s.closeInterstitial();
    EXPECT_EQ(s.popup(L::LAYER_WAITING), nullptr);

    // ---- play: the first run, with its tutorial ----
    ASSERT_TRUE(s.press(L::LAYER_MENU, kPlay));
    s.settle();
    EXPECT_EQ(s.menu(), nullptr);
    EXPECT_EQ(s.host().count(ga("GameEvent", "start", "VELT", 100)), 1);
    ASSERT_NE(s.player(), nullptr);
    EXPECT_TRUE(s.tutorialShowing());
    EXPECT_EQ(s.player()->motionName, "run") << "on the floor until the first touch";
    // The counters stand still until the first touch, which is checked again with the opposite
    // result below.
    EXPECT_FALSE(s.hud()->isDisplayUpdate());

    s.touchWorld();
    EXPECT_FALSE(s.tutorialShowing());
    EXPECT_TRUE(s.hud()->isDisplayUpdate()) << "the first touch jumps and starts the counters";
    EXPECT_GT(s.player()->velocity.y, 0.f);

    ASSERT_TRUE(s.climb(40, 1500)) << "climbed to " << s.world()->travelMeter << " m";
    // climb() returns as soon as the world's own meter is high enough. A further frame lets the
    // labels catch up before they are compared with the game data.
    s.runFrames(1);
    EXPECT_EQ(hudText(s, GameUILayer::TAG_METER), std::to_string(s.game().gameData()->travelMeter));
    EXPECT_EQ(hudText(s, GameUILayer::TAG_COIN), std::to_string(s.game().gameData()->runCoins));
    EXPECT_TRUE(s.game().userData()->tutorial) << "the touch above 5 m ends the tutorial";

    // ---- death by falling, continue with too few coins ----
    ASSERT_TRUE(s.fallToDeath(1200));
    // Kept for the checks after the purchase. It stays valid because the popup remains open
    // beneath the question and the shop, until the paid yes closes it.
    BaseLayer* cont = s.popup(L::LAYER_CONTINUE_MESSAGE);
    EXPECT_EQ(s.game().appData()->dieCount, 1);
    EXPECT_TRUE(AppManager::getInstance()->paused);
    // The first continue of a run costs 500 and the second 1000, as the second death shows.
    EXPECT_EQ(bodyText(cont, 7), "Continue a 500 Coin");
    // Coins picked up in the run are not part of the total yet; they are added when the run ends
    // at the result screen. That is why the first yes must fail.
    EXPECT_EQ(s.game().userData()->totalCoin, 0);
    EXPECT_EQ(s.host().count("AD_ShowMiddleBanner"), 1);

    ASSERT_TRUE(s.press(L::LAYER_CONTINUE_MESSAGE, kYes));
    // A refused yes is tracked as "failed" and leads to the question about buying coins.
    EXPECT_EQ(s.host().count(ga("ContinueView.Yes", "click", "failed", 100)), 1);
    ASSERT_NE(s.popup(L::LAYER_PURCHASE_MESSAGE), nullptr) << "the not-enough-coins question";
    ASSERT_TRUE(s.press(L::LAYER_PURCHASE_MESSAGE, kBuyCoinsYes));
    EXPECT_EQ(s.popup(L::LAYER_PURCHASE_MESSAGE), nullptr);
    ASSERT_NE(s.popup(L::LAYER_PURCHASE), nullptr) << "the coin shop";

    // The sandbox store answers the purchase on the next frame.
    ASSERT_TRUE(s.press(L::LAYER_PURCHASE, kBuy, 0));
    EXPECT_EQ(s.host().count("IAP_BuyItem 0"), 1);
    s.runFrames(1);
    // Pack 0 brings 4000 coins. Starting from zero, the total, the shop and the continue popup all
    // have to show exactly that.
    EXPECT_EQ(s.game().userData()->totalCoin, 4000);
    EXPECT_EQ(s.host().count(ga("PurchaseView.Buy", "click", "success", 4000)), 1);
    EXPECT_EQ(bodyText(s.popup(L::LAYER_PURCHASE), 104), "4000");
    EXPECT_EQ(bodyText(cont, 6), "4000") << "the continue popup follows the purchase";

    ASSERT_TRUE(s.press(L::LAYER_PURCHASE, kBack));
    EXPECT_EQ(s.popup(L::LAYER_PURCHASE), nullptr);
    EXPECT_EQ(s.host().count("AD_ShowMiddleBanner"), 2) << "the banner comes back over the question";

    // Taken before the run goes on, as the starting point for the next climb.
    const unsigned meterAtFirstDeath = s.game().gameData()->travelMeter;
    ASSERT_TRUE(s.press(L::LAYER_CONTINUE_MESSAGE, kYes));
    EXPECT_EQ(s.popup(L::LAYER_CONTINUE_MESSAGE), nullptr);
    // 4000 bought less the 500 for the first continue.
    EXPECT_EQ(s.game().userData()->totalCoin, 3500);
    EXPECT_EQ(s.game().gameData()->continueCount, 1);
    EXPECT_FALSE(AppManager::getInstance()->paused);
    ASSERT_NE(s.player(), nullptr);
    EXPECT_FALSE(s.player()->isDying) << "the paid continue revives the character";

    // ---- the second death: no, the result screen ----
    s.climb(meterAtFirstDeath + 15, 900);
    // The climb before this is not checked, because it may itself end in a death. fallToDeath then
    // finds the popup already open and returns true.
    ASSERT_TRUE(s.fallToDeath(1500));
    EXPECT_EQ(bodyText(s.popup(L::LAYER_CONTINUE_MESSAGE), 7), "Continue a 1000 Coin");
    // The figures of the run are noted while the question is still open, since the restart further
    // down sets the game data back.
    const unsigned meter = s.game().gameData()->travelMeter;
    const int runCoins = s.game().gameData()->runCoins;
    const int kills = s.game().gameData()->monsterKills;
    // Five points a metre, one a kill, three a coin and a fixed 5. A run of 60 m with 2 kills and
    // 10 coins gives 300 + 2 + 5 + 30 = 337.
    const unsigned score = 5 * meter + kills + 5 + 3 * runCoins;
    ASSERT_TRUE(s.press(L::LAYER_CONTINUE_MESSAGE, kNo));
    EXPECT_EQ(s.popup(L::LAYER_CONTINUE_MESSAGE), nullptr);
    // The refused yes counts too: it hid the banner, and closing the shop brought it back.
    EXPECT_EQ(s.host().count("AD_HideMiddleBanner"), 3) << "yes twice, then no";
    s.settle();
    MenuLayer* result = s.menu();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getMenuType(), MenuLayer::MENU_RESULT);
    // This is the player's first finished run, so the high score and the score of the run are the
    // same number, and so are the two meters.
    EXPECT_EQ(bodyText(result, 3), std::to_string(score)) << "high score";
    EXPECT_EQ(bodyText(result, 4), std::to_string(score));
    EXPECT_EQ(bodyText(result, 5), std::to_string(meter)) << "high travel meter";
    EXPECT_EQ(bodyText(result, 6), std::to_string(meter));
    EXPECT_EQ(bodyText(result, 7), std::to_string(runCoins));
    EXPECT_EQ(bodyText(result, 8), std::to_string(kills));
    UserData* user = s.game().userData();
    EXPECT_EQ(user->highScore, score);
    EXPECT_EQ(user->highTravelMeter, meter);
    // With 10 coins picked up, the total would go from 3500 to 3510.
    EXPECT_EQ(user->totalCoin, 3500 + runCoins) << "the run's coins are banked";
    EXPECT_EQ(s.host().count(ga("ResultView", "meter", "", static_cast<int>(meter))), 1);

    // ---- restart, then a trip to the background during play ----
    ASSERT_TRUE(s.press(L::LAYER_MENU, kRestart));
    s.settle();
    EXPECT_EQ(s.menu(), nullptr);
    EXPECT_EQ(s.host().count(ga("GameEvent", "restart", "VELT", 100)), 1);
    ASSERT_NE(s.player(), nullptr);
    EXPECT_FALSE(s.tutorialShowing()) << "the tutorial has been seen";
    EXPECT_EQ(hudText(s, GameUILayer::TAG_METER), "0");
    // Continues are counted per run, so a restart begins again at zero.
    EXPECT_EQ(s.game().gameData()->continueCount, 0);
    // Starts the run from the floor. With no tutorial showing, climb() touches only when a mid-air
    // jump would gain height, so the first jump is not left to it.
    s.touchWorld();
    ASSERT_TRUE(s.climb(8, 600));

    s.backgroundAndReturn();
    // Checked before any frame passes: the music has to be back as soon as the foreground hook
    // returns.
    EXPECT_TRUE(s.game().engine().audio().isBackgroundMusicPlaying());
    s.runFrames(1);
    ASSERT_NE(s.menu(), nullptr) << "coming back during play opens the pause menu";
    EXPECT_EQ(s.menu()->getMenuType(), MenuLayer::MENU_PAUSE);
    // A copy of the position, taken once the menu is open. The 24 frames of settle() must not move
    // the character at all, hence the exact comparison.
    const engine::Vec2 frozen = s.player()->getPosition();
    s.settle();
    EXPECT_EQ(s.popupCount(L::LAYER_MENU), 1) << "once";
    EXPECT_EQ(s.player()->getPosition(), frozen) << "the world stands still under the pause menu";

    // ---- menu, back to the title ----
    ASSERT_TRUE(s.press(L::LAYER_MENU, kMenu));
    s.settle();
    MenuLayer* title = s.menu();
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->isTitleScreen());
    EXPECT_EQ(s.player(), nullptr) << "the world is cleared";
    // The title shows the saved total, including the coins of the finished run.
    EXPECT_EQ(bodyText(title, MenuLayer::TAG_COIN_TOTAL), std::to_string(user->totalCoin));
    // A tally kept by the test: each price is taken off here and then compared with the game's own
    // total, the title and at last the file.
    int coins = user->totalCoin;
    // The sum of the two purchases below, 2000 and 1000. After the continue 3500 were left and the
    // run's coins came on top, so this holds even for a run without coins.
    ASSERT_GE(coins, 3000) << "enough for a spring step and ONI";

    // ---- upgrade shop: one spring step ----
    ASSERT_TRUE(s.press(L::LAYER_MENU, "test/ui/title_upgrade.png"));
    ASSERT_NE(s.popup(L::LAYER_UPGRADE), nullptr);
    ASSERT_TRUE(s.press(L::LAYER_UPGRADE, kBuy, 0));
    // The first step costs 2000, and the shop then has to offer the next one at 4000.
    coins -= 2000;
    EXPECT_EQ(user->springStep, 1);
    EXPECT_EQ(user->totalCoin, coins);
    EXPECT_EQ(bodyText(s.popup(L::LAYER_UPGRADE), 153), "4000") << "the next spring step's price";
    EXPECT_EQ(bodyText(title, MenuLayer::TAG_COIN_TOTAL), std::to_string(coins)) << "the title follows";
    ASSERT_TRUE(s.press(L::LAYER_UPGRADE, kBack));
    EXPECT_EQ(s.popup(L::LAYER_UPGRADE), nullptr);

    // ---- character shop: ONI ----
    ASSERT_TRUE(s.press(L::LAYER_MENU, "test/ui/title_character.png"));
    ASSERT_NE(s.popup(L::LAYER_CHARACTER), nullptr);
    ASSERT_TRUE(s.press(L::LAYER_CHARACTER, kBuy, CHARACTER_ONI));
    coins -= 1000;
    EXPECT_TRUE(user->haveCharacter[CHARACTER_ONI]);
    EXPECT_EQ(user->totalCoin, coins);
    // Searches by picture and character id. Null means that no enabled, visible buy button is left
    // for this character.
    EXPECT_EQ(GameSession::findButton(s.popup(L::LAYER_CHARACTER), kBuy, CHARACTER_ONI), nullptr)
        << "an owned character cannot be bought again";
    ASSERT_TRUE(s.press(L::LAYER_CHARACTER, kBack));

    // ---- the title: an unowned slot asks, the owned one is chosen, music off ----
    ASSERT_TRUE(s.press(L::LAYER_MENU, kSlot, CHARACTER_WING));
    // The slots share one picture and are told apart by the character id in their user data.
    ASSERT_NE(s.popup(L::LAYER_CHARACTER_MESSAGE), nullptr) << "WING is not owned: the question";
    ASSERT_TRUE(s.press(L::LAYER_CHARACTER_MESSAGE, "test/ui/btn_buycoin_no_1.png"));
    EXPECT_EQ(s.popup(L::LAYER_CHARACTER_MESSAGE), nullptr);
    ASSERT_TRUE(s.press(L::LAYER_MENU, kSlot, CHARACTER_ONI));
    EXPECT_EQ(user->character, CHARACTER_ONI);
    EXPECT_TRUE(
        title->getPopupBody()->getChildByTag(MenuLayer::TAG_SLOT_SELECTION + CHARACTER_ONI)->isVisible());
    // The mark has to leave the former character as well as appear on the new one. Its tag is
    // TAG_SLOT_SELECTION plus the character id.
    EXPECT_FALSE(
        title->getPopupBody()->getChildByTag(MenuLayer::TAG_SLOT_SELECTION + CHARACTER_VELT)->isVisible());
    engine::ui::CheckBox* music = checkBox(title, 0);
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->isSelected());
    // Tapped directly and then given a frame, the same steps press() takes for a button.
    s.game().engine().tapNode(music);
    s.runFrames(1);
    EXPECT_FALSE(user->sound);

    // ---- the back key on the title: the exit question, once; no ----
    s.backKey();
    ASSERT_NE(s.popup(L::LAYER_APP_END_MESSAGE), nullptr);
    s.backKey();
    // popup() would return the topmost of two questions without telling, so the number is checked.
    EXPECT_EQ(s.popupCount(L::LAYER_APP_END_MESSAGE), 1);
    ASSERT_TRUE(s.press(L::LAYER_APP_END_MESSAGE, kNo));
    EXPECT_EQ(s.popup(L::LAYER_APP_END_MESSAGE), nullptr);
    EXPECT_EQ(s.host().count(ga("AppEndView.No", "click", "success", 0)), 1);
    EXPECT_FALSE(s.game().engine().audio().calls().empty());
    ASSERT_NE(s.menu(), nullptr);

    // ---- the next process on the same data ----
    s.restart();
    // Read after the old process has ended, so only what reached the file counts, not what was
    // still in memory.
    const std::map<std::string, std::string> disk = savedKeysOnDisk(s.game().dataDir());
    // Tells a key that was never written apart from one with an empty value.
    auto key = [&disk](int n) {
        auto it = disk.find("KEY_" + std::to_string(n));
        return it == disk.end() ? std::string("<absent>") : it->second;
    };
    EXPECT_EQ(key(UserData::KEY_FORMAT), "1");
    EXPECT_EQ(key(UserData::KEY_TOTAL_COIN), std::to_string(coins));
    // The best meter and score are those of the first run. The second went only a few metres
    // beyond 8 before it was left, against at least 40 in the first, so it could not replace them.
    EXPECT_EQ(key(UserData::KEY_HIGH_TRAVEL_METER), std::to_string(meter));
    EXPECT_EQ(key(UserData::KEY_HIGH_SCORE), std::to_string(score));
    EXPECT_EQ(key(UserData::KEY_SPRING_STEP), "1");
    EXPECT_EQ(key(UserData::KEY_SHIELD_STEP), "0");
    EXPECT_EQ(key(UserData::KEY_CHARACTER), std::to_string(CHARACTER_ONI));
    // Each character has its own key, KEY_HAVE_CHARACTER plus the id. Yes-or-no values are stored
    // as the words "true" and "false", steps and totals as numbers.
    EXPECT_EQ(key(UserData::KEY_HAVE_CHARACTER + CHARACTER_VELT), "true");
    EXPECT_EQ(key(UserData::KEY_HAVE_CHARACTER + CHARACTER_ONI), "true");
    EXPECT_EQ(key(UserData::KEY_HAVE_CHARACTER + CHARACTER_CAPA), "false");
    EXPECT_EQ(key(UserData::KEY_SOUND), "false");
    EXPECT_EQ(key(UserData::KEY_EFFECT), "true");
    EXPECT_EQ(key(UserData::KEY_TUTORIAL), "true");

    // ...and the game shows it.
    s.waitForGameScene();
    s.closeInterstitial();
    // Fetched anew, as the earlier title belonged to the process that has ended.
    title = s.menu();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(bodyText(title, MenuLayer::TAG_COIN_TOTAL), std::to_string(coins));
    EXPECT_TRUE(
        title->getPopupBody()->getChildByTag(MenuLayer::TAG_SLOT_SELECTION + CHARACTER_ONI)->isVisible());
    // The two boxes are saved separately: music was switched off, the effects were not touched.
    EXPECT_FALSE(checkBox(title, 0)->isSelected()) << "music stays off";
    EXPECT_TRUE(checkBox(title, 1)->isSelected());
    ASSERT_TRUE(s.press(L::LAYER_MENU, kPlay));
    s.settle();
    ASSERT_NE(s.player(), nullptr);
    // The saved choice has to reach the character in the world, not just the mark on the title.
    EXPECT_EQ(s.player()->characterType, CHARACTER_ONI) << "the chosen character plays";
    EXPECT_FALSE(s.tutorialShowing());
}

}  // namespace
}  // namespace e2e
