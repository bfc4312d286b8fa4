// The heads-up display: layout, counting on and off by event, the fever letters, the pause button.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/AppManager.h"
#include "app/KZGameEventDispatcher.h"
#include "data/GameData.h"
#include "data/UserData.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "tests/screens_menu/ScreensFixture.h"
#include "ui/GameUILayer.h"
#include "ui/MenuLayer.h"

namespace {

using screens::Screens;

// Looks only in the display part of the HUD. The result is null for an unknown tag or a node that
// is no LabelAtlas, and the tests use it unchecked.
engine::LabelAtlas* label(GameUILayer* hud, int tag) {
    return dynamic_cast<engine::LabelAtlas*>(hud->getNode(UI_DISPLAY)->getChildByTag(tag));
}

// The four letters have consecutive tags from TAG_FEVER_LETTER. What is read is the texture
// actually shown, not the HUD's own idea of which letters are lit.
std::vector<std::string> letters(GameUILayer* hud) {
    std::vector<std::string> out;
    for (int i = 0; i < 4; ++i)
        out.push_back(
            screens::texturePath(hud->getNode(UI_DISPLAY)->getChildByTag(GameUILayer::TAG_FEVER_LETTER + i)));
    return out;
}

// Needs four flags, one for each letter, because lit is indexed without a check.
std::vector<std::string> expectedLetters(std::vector<bool> lit) {
    std::vector<std::string> out;
    for (int i = 0; i < 4; ++i) out.push_back(GameUILayer::getFeverImage(i, lit[i]));
    return out;
}

TEST(Hud, ElementsSitAtTheirDesignPositionsAndStartAtZero) {
    Screens s;
    GameUILayer* hud = s.hud();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->getNode(UI_DISPLAY)->getLocalZOrder(), 0);
    EXPECT_EQ(hud->getNode(UI_BUTTON)->getLocalZOrder(), 1);
    engine::Node* display = hud->getNode(UI_DISPLAY);
    struct Spot {
        int tag;
        engine::Point at;
        std::string picture;
    };
    for (const Spot& spot :
         {Spot{0, {485, 900}, "test/num/img_ingame_m.png"}, Spot{2, {60, 900}, "test/ui/img_ingame_coin.png"},
          Spot{4, {30, 820}, "test/item/img_ingame_cath_v_2.png"},
          Spot{7, {180, 820}, "test/item/img_ingame_cath_t_2.png"}}) {
        engine::Node* node = display->getChildByTag(spot.tag);
        ASSERT_NE(node, nullptr) << spot.tag;
        // Converts the anchor point to world coordinates, so the offsets of the parents count too
        // and the spot is where the picture really sits on the design screen.
        EXPECT_EQ(node->convertToWorldSpace(node->getAnchorPointInPoints()), spot.at) << spot.tag;
        EXPECT_EQ(screens::texturePath(node), spot.picture);
    }
    EXPECT_EQ(label(hud, GameUILayer::TAG_METER)->getString(), "0");
    EXPECT_EQ(label(hud, GameUILayer::TAG_COIN)->getString(), "0");
    engine::ui::Button* pause = screens::findButton(hud, "test/ui/btn_ingame_pause_1.png");
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->convertToWorldSpace(pause->getAnchorPointInPoints()), engine::Point(580, 900));
}

TEST(Hud, MeterIsRightAlignedEndingAt470AndCoinsLeftAlignedFrom120) {
    Screens s;
    s.startRun();
    // Turns the counting on; the labels would otherwise stay at "0" however far the run data
    // moves.
    KZGameEventDispatcher::send("onGameDisplayUpdate", KZEvent::intPayload(1));
    s.game.gameData()->travelMeter = 12345;
    s.game.gameData()->runCoins = 678;
    s.game.runFrames(2);
    GameUILayer* hud = s.hud();
    EXPECT_EQ(label(hud, GameUILayer::TAG_METER)->getString(), "12345");
    EXPECT_EQ(label(hud, GameUILayer::TAG_COIN)->getString(), "678");

    // Measures the drawn glyphs instead of the node's position, since only they show on which side
    // the text grows. Five digits must give five items.
    auto glyphs = s.game.engine().renderer().itemsWithTexture("test/num/img_num_meta.png");
    ASSERT_EQ(glyphs.size(), 5u);
    float right = 0.f, left = 1e9f;
    for (const auto& g : glyphs) {
        // The extremes start at opposite ends, so the first glyph replaces both and the order of
        // the glyphs does not matter.
        right = std::max(right, g.bounds.getMaxX());
        left = std::min(left, g.bounds.getMinX());
    }
    EXPECT_FLOAT_EQ(right, 470.f);
    // Each digit is 33 wide, so "12345" spans 5 x 33 = 165 and starts at 305. A longer number
    // moves this left edge, never the right one.
    EXPECT_FLOAT_EQ(left, 470.f - 5 * 33.f);
    auto coins = s.game.engine().renderer().itemsWithTexture("test/num/img_result_coinnum.png");
    ASSERT_EQ(coins.size(), 3u);
    float coinLeft = 1e9f;
    for (const auto& g : coins) coinLeft = std::min(coinLeft, g.bounds.getMinX());
    // For the coins it is the left edge that stays fixed, whatever the number of digits.
    EXPECT_FLOAT_EQ(coinLeft, 120.f);
}

TEST(Hud, CountsOnlyBetweenDisplayUpdateOnAndOffAndResetsToZero) {
    Screens s;
    s.startRun();
    GameUILayer* hud = s.hud();
    GameData* run = s.game.gameData();
    // Set without the event, so the frames that follow have something to show if the HUD counted
    // too early.
    run->travelMeter = 7;
    run->runCoins = 3;
    s.game.runFrames(2);
    EXPECT_EQ(label(hud, GameUILayer::TAG_METER)->getString(), "0");  // before the first jump

    KZGameEventDispatcher::send("onGameDisplayUpdate", KZEvent::intPayload(1));
    s.game.runFrames(1);
    EXPECT_EQ(label(hud, GameUILayer::TAG_METER)->getString(), "7");
    EXPECT_EQ(label(hud, GameUILayer::TAG_COIN)->getString(), "3");

    // The same event without a payload turns the counting off.
    KZGameEventDispatcher::send("onGameDisplayUpdate", nullptr);
    run->travelMeter = 8;
    s.game.runFrames(2);
    EXPECT_EQ(label(hud, GameUILayer::TAG_METER)->getString(), "7");  // frozen, not cleared

    // Lights a letter first; otherwise the reset would have nothing to clear and the last check
    // would pass by itself.
    KZGameEventDispatcher::send("onGamePickupFeverItem", KZEvent::intPayload(0));
    KZGameEventDispatcher::send("onGameDisplayReset", nullptr);
    // No frame runs between the reset and these checks: the listener must clear the labels during
    // the send.
    EXPECT_EQ(label(hud, GameUILayer::TAG_METER)->getString(), "0");
    EXPECT_EQ(label(hud, GameUILayer::TAG_COIN)->getString(), "0");
    EXPECT_EQ(letters(hud), expectedLetters({false, false, false, false}));
}

TEST(Hud, FeverLettersLightOneByOneAndRedrawFromTheGameDataAtFeverEnd) {
    Screens s;
    GameUILayer* hud = s.hud();
    GameData* run = s.game.gameData();
    KZGameEventDispatcher::send("onGamePickupFeverItem", KZEvent::intPayload(2));  // L
    // The payload is the letter's index, so 2 lights the third and leaves the two before it dark:
    // letters may come in any order.
    EXPECT_EQ(letters(hud), expectedLetters({false, false, true, false}));
    KZGameEventDispatcher::send("onGamePickupFeverItem", KZEvent::intPayload(0));
    EXPECT_EQ(letters(hud), expectedLetters({true, false, true, false}));
    // None of these is a letter index or the redraw value 4, so they must leave the display as it
    // is.
    for (int other : {5, -1, 100})
        KZGameEventDispatcher::send("onGamePickupFeverItem", KZEvent::intPayload(other));
    EXPECT_EQ(letters(hud), expectedLetters({true, false, true, false}));

    // Changes the game data only; the HUD still shows two lit letters until it is told to redraw.
    for (bool& letter : run->feverLetters) letter = false;  // fever start cleared them
    // The value 4 stands for no letter: it makes the HUD take all four states from feverLetters.
    KZGameEventDispatcher::send("onGamePickupFeverItem", KZEvent::intPayload(4));
    EXPECT_EQ(letters(hud), expectedLetters({false, false, false, false}));
    // Letters lit in the data but never sent as pickups tell a true redraw from one that merely
    // clears the row.
    run->feverLetters[1] = run->feverLetters[3] = true;
    KZGameEventDispatcher::send("onGamePickupFeverItem", KZEvent::intPayload(4));
    EXPECT_EQ(letters(hud), expectedLetters({false, true, false, true}));
}

// The ending _1 is the lit picture and _2 the dark one. An index outside 0 to 3 gives an empty
// string, not null, so callers can use the result as text.
TEST(Hud, FeverImageTable) {
    EXPECT_STREQ(GameUILayer::getFeverImage(0, true), "test/item/img_ingame_cath_v_1.png");
    EXPECT_STREQ(GameUILayer::getFeverImage(1, false), "test/item/img_ingame_cath_e_2.png");
    EXPECT_STREQ(GameUILayer::getFeverImage(3, true), "test/item/img_ingame_cath_t_1.png");
    EXPECT_STREQ(GameUILayer::getFeverImage(4, true), "");
    EXPECT_STREQ(GameUILayer::getFeverImage(-1, false), "");
}

TEST(Hud, PauseButtonOpensThePauseMenuOnlyOnceTheTutorialIsDone) {
    for (bool tutorialDone : {false, true}) {
        SCOPED_TRACE(tutorialDone ? "tutorial done" : "first-run tutorial");
        Screens s;
        s.game.userData()->setTutorial(tutorialDone);
        s.startRun();
        engine::ui::Button* pause = screens::findButton(s.hud(), "test/ui/btn_ingame_pause_1.png");
        ASSERT_NE(pause, nullptr);
        s.game.engine().touchDown(harness::Harness::screenCentre(pause));
        // The touch is still down here. Acting on the press would open the menu before the player
        // can slide off the button.
        EXPECT_EQ(s.menu(), nullptr);  // nothing until release
        s.game.engine().touchUp(harness::Harness::screenCentre(pause));
        if (tutorialDone) {
            // Checked without running a frame, so the menu has to be opened within the release
            // itself.
            ASSERT_NE(s.menu(), nullptr);
            EXPECT_EQ(s.menu()->getMenuType(), MenuLayer::MENU_PAUSE);
            // The menu hangs on the scene and not on the HUD, where the scene's own lookups by tag
            // would miss it.
            EXPECT_EQ(s.menu()->getParent(), static_cast<engine::Node*>(s.game.runningScene()));
        } else {
            EXPECT_EQ(s.menu(), nullptr);
        }
    }
}

}  // namespace
