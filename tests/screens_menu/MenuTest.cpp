// The menu popup: the title screen's slots, options and shop buttons, the pause and result
// screens, records, the open and close animations and what each close does.
#include <gtest/gtest.h>

#include "app/AppManager.h"
#include "app/KZGameEventDispatcher.h"
#include "app/LayerManager.h"
#include "data/GameData.h"
#include "data/UserData.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ui/CheckBox.h"
#include "tests/screens_menu/ScreensFixture.h"
#include "ui/MenuLayer.h"

namespace {

using screens::Screens;

// Buttons are told apart by their picture, so these paths serve as their identifiers throughout
// the tests.
const char* const kPlay = "test/ui/btn_pause_play_1.png";
const char* const kRestart = "test/ui/btn_pause_restart_1.png";
const char* const kMenu = "test/ui/btn_pause_menu_1.png";

engine::ui::Button* button(MenuLayer* menu, const char* picture) {
    return screens::findButton(menu->getPopupBody(), picture);
}

// A missing label turns into a text no number can equal, so the comparison fails with a readable
// message instead of crashing on a null pointer.
std::string labelText(MenuLayer* menu, int tag) {
    auto* label = dynamic_cast<engine::LabelAtlas*>(menu->getPopupBody()->getChildByTag(tag));
    return label ? label->getString() : "<none>";
}

// Keeps the order of the child list, on which the tests rely: index 0 is the music box and index 1
// the effects box.
std::vector<engine::ui::CheckBox*> checkBoxes(MenuLayer* menu) {
    std::vector<engine::ui::CheckBox*> boxes;
    for (engine::Node* child : menu->getPopupBody()->getChildren())
        if (auto* box = dynamic_cast<engine::ui::CheckBox*>(child)) boxes.push_back(box);
    return boxes;
}

// Counts over the whole log since it was started, so a test has to compare with an earlier count
// or keep its own running total.
int effectPlays(engine::NullAudioBackend& audio, const std::string& path) {
    int n = 0;
    for (const auto& call : audio.calls()) n += call.op == "playEffect" && call.path == path ? 1 : 0;
    return n;
}

// Returns the slot whose frame is visible, but -2 when none or several are. Two frames left on
// after a change therefore fail the test instead of passing by the last one found.
int selectedSlot(MenuLayer* menu) {
    int selected = -1, shown = 0;
    for (int i = 0; i < 4; ++i) {
        if (menu->getPopupBody()->getChildByTag(MenuLayer::TAG_SLOT_SELECTION + i)->isVisible()) {
            selected = i;
            ++shown;
        }
    }
    return shown == 1 ? selected : -2;
}

std::string slotPicture(MenuLayer* menu, int slot) {
    return screens::texturePath(menu->getPopupBody()->getChildByTag(MenuLayer::TAG_SLOT_PICTURE + slot));
}

// Opens the menu in a mode on the running scene, the way its openers do.
MenuLayer* openMenu(Screens& s, int mode) {
    // The new menu is a child of the running scene, and the mode travels as the popup's argument.
    // A menu already open is not closed here, so callers start from a scene without one.
    LayerManager::getInstance()->loadPopupLayer(s.game.runningScene(), LayerController::LAYER_MENU,
                                                screens::mode(mode));
    return s.menu();
}

TEST(MenuTitle, ShowsCoinTotalSlotsAndOptionsFromTheSavedState) {
    Screens s;
    UserData* user = s.game.userData();
    user->setTotalCoin(1234);
    user->setHaveCharacter(CHARACTER_CAPA, true);
    user->setCharacter(CHARACTER_CAPA);
    user->setEffect(false);
    // Without the restart the menu on show would be the one built before the setters ran, and
    // nothing would prove that the values reached the disk.
    s.restart();  // the title screen is built from what was saved
    MenuLayer* title = s.menu();
    ASSERT_NE(title, nullptr);
    engine::Node* body = title->getPopupBody();
    EXPECT_EQ(body->getPosition(), engine::Point(320.f, 390.f));
    EXPECT_EQ(body->getContentSize(), engine::Size(550.f, 400.f));
    EXPECT_EQ(labelText(title, MenuLayer::TAG_COIN_TOTAL), "1234");
    EXPECT_EQ(selectedSlot(title), 2);
    // The ending _1 marks a character that can be chosen and _2 one still to be bought. Only the
    // third slot was granted above; the first is available without it.
    EXPECT_EQ(slotPicture(title, 0), "test/ui/img_chaselect_velt_1.png");
    EXPECT_EQ(slotPicture(title, 1), "test/ui/img_chaselect_oni_2.png");
    EXPECT_EQ(slotPicture(title, 2), "test/ui/img_chaselect_capa_1.png");
    EXPECT_EQ(slotPicture(title, 3), "test/ui/img_chaselect_wing_2.png");
    for (int i = 0; i < 4; ++i) {
        engine::Node* slot = screens::findButtonWithUserData(body, i);
        ASSERT_NE(slot, nullptr);
        // The slots are 126 apart and centred on the body: x is -189, -63, 63 and 189. At a width
        // of 116 this leaves gaps of 10.
        EXPECT_EQ(slot->getPosition(), engine::Point(126.f * i - 189.f, 20.f));
        EXPECT_EQ(slot->getContentSize(), engine::Size(116.f, 116.f));
    }
    auto boxes = checkBoxes(title);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(boxes[0]->isSelected());   // music on by default
    EXPECT_FALSE(boxes[1]->isSelected());  // effects saved off
    EXPECT_EQ(boxes[0]->getPosition(), engine::Point(140.f, 140.f));
    EXPECT_EQ(boxes[1]->getPosition(), engine::Point(218.f, 140.f));
}

TEST(MenuTitle, ChoosingAnOwnedCharacterMovesTheFrameAndIsSaved) {
    Screens s;
    s.game.userData()->setHaveCharacter(CHARACTER_ONI, true);
    // The setter changes the data only; it is this event that makes the open menu swap the slot's
    // picture.
    KZGameEventDispatcher::send("onGameCharacterUpdate");  // as the character shop does after a purchase
    s.removeWaitingPopup();
    MenuLayer* title = s.menu();
    EXPECT_EQ(slotPicture(title, 1), "test/ui/img_chaselect_oni_1.png");
    // Clears what the start has logged, so that the emptiness check below speaks about the taps
    // alone.
    s.game.host().clear();
    size_t requests = s.requests().size();

    s.game.engine().tapNode(screens::findButtonWithUserData(title->getPopupBody(), 1));
    EXPECT_EQ(s.game.userData()->character, CHARACTER_ONI);
    EXPECT_EQ(selectedSlot(title), 1);
    // A second tap must neither deselect the slot nor move the frame, unlike a box that toggles.
    s.game.engine().tapNode(screens::findButtonWithUserData(title->getPopupBody(), 1));  // already chosen
    EXPECT_EQ(selectedSlot(title), 1);
    EXPECT_TRUE(s.game.host().calls().empty());  // the choice goes nowhere else
    EXPECT_EQ(s.requests().size(), requests);
    // Slots are silent, while the shop buttons on the same menu play this sound.
    EXPECT_EQ(effectPlays(s.game.engine().audio(), "sound/backbtn_01.wav"), 0);

    // A character not owned asks to be bought instead of being chosen.
    s.game.engine().tapNode(screens::findButtonWithUserData(title->getPopupBody(), 3));
    // The refused tap must leave the earlier choice in place, in memory here and on disk after the
    // restart below.
    EXPECT_EQ(s.game.userData()->character, CHARACTER_ONI);
    // Exactly one request in all, so the tap on the owned character asked for no popup.
    ASSERT_EQ(s.requests().size(), requests + 1);
    EXPECT_EQ(s.requests().back(), (std::pair<int, intptr_t>{LayerController::LAYER_CHARACTER_MESSAGE, 0}));

    s.restart();
    EXPECT_EQ(s.game.userData()->character, CHARACTER_ONI);
    EXPECT_EQ(selectedSlot(s.menu()), 1);
}

TEST(MenuTitle, OptionBoxesToggleTheVolumesAndSurviveARestart) {
    Screens s;
    s.removeWaitingPopup();
    auto& audio = s.game.engine().audio();
    auto boxes = checkBoxes(s.menu());
    ASSERT_EQ(boxes.size(), 2u);
    s.game.engine().tapNode(boxes[0]);
    EXPECT_FALSE(s.game.userData()->sound);
    // The volume follows in the same tap, with no frame between.
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 0.f);
    s.game.engine().tapNode(boxes[1]);
    EXPECT_FALSE(s.game.userData()->effect);
    EXPECT_EQ(audio.getEffectsVolume(), 0.f);
    // Toggles back, so that one option is saved off and the other on, and a restart that mixed
    // them up would be noticed.
    s.game.engine().tapNode(boxes[1]);
    EXPECT_TRUE(s.game.userData()->effect);
    EXPECT_EQ(audio.getEffectsVolume(), 1.f);

    s.restart();
    EXPECT_FALSE(s.game.userData()->sound);
    EXPECT_TRUE(s.game.userData()->effect);
    // Fetched again because the restart built a new menu; the pointers from before belong to the
    // old one.
    boxes = checkBoxes(s.menu());
    EXPECT_FALSE(boxes[0]->isSelected());
    EXPECT_TRUE(boxes[1]->isSelected());
    // The saved option has to be applied to the audio at start, not merely shown in the box.
    EXPECT_EQ(s.game.engine().audio().getBackgroundMusicVolume(), 0.f);
}

TEST(MenuTitle, ShopButtonsOpenTheirPopupsAboveTheMenuWithTheBackSound) {
    struct Case {
        const char* picture;
        int type;
    };
    Screens s;
    s.removeWaitingPopup();
    MenuLayer* title = s.menu();
    // The effect log is never cleared, so the expected count grows with the loop: 1, 2, 3.
    int sounds = 0;
    for (const Case& c : {Case{"test/ui/title_upgrade.png", LayerController::LAYER_UPGRADE},
                          Case{"test/ui/title_character.png", LayerController::LAYER_CHARACTER},
                          Case{"test/ui/text_shop.png", LayerController::LAYER_PURCHASE}}) {
        SCOPED_TRACE(c.picture);
        engine::ui::Button* shop = button(title, c.picture);
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->getScale(), 0.7f);
        s.game.engine().tapNode(shop);
        // The second value is the mode, and the shops are opened with 0.
        EXPECT_EQ(s.requests().back(), (std::pair<int, intptr_t>{c.type, 0}));
        ASSERT_NE(s.probe(c.type), nullptr);
        // The z-order has to be higher, since the menu stays open and would otherwise cover the
        // shop.
        EXPECT_GT(s.probe(c.type)->getLocalZOrder(), title->getLocalZOrder());
        EXPECT_EQ(effectPlays(s.game.engine().audio(), "sound/backbtn_01.wav"), ++sounds);
        // Taken away by hand, since a shop left open would lie above the menu when the next button
        // is tapped.
        s.probe(c.type)->removeFromParent();  // the shop closes again
    }
    EXPECT_EQ(s.menu(), title);  // the menu stayed beneath
}

TEST(MenuTitle, CoinAndCharacterEventsRefreshItUntilItCloses) {
    Screens s;
    MenuLayer* title = s.menu();
    s.game.userData()->addTotalCoin(250);
    KZGameEventDispatcher::send("onTotalCoinUpdate");
    // No frame runs between the event and this check: the label is rewritten during the send.
    EXPECT_EQ(labelText(title, MenuLayer::TAG_COIN_TOTAL), "250");
    s.game.userData()->setHaveCharacter(CHARACTER_WING, true);
    s.game.userData()->subTotalCoin(50);
    // Only the character event is sent after the coins were spent, yet the total must drop from
    // 250 to 200: this event refreshes the slots and the coin label alike.
    KZGameEventDispatcher::send("onGameCharacterUpdate");
    EXPECT_EQ(slotPicture(title, 3), "test/ui/img_chaselect_wing_1.png");
    EXPECT_EQ(labelText(title, MenuLayer::TAG_COIN_TOTAL), "200");

    s.startRun();
    ASSERT_EQ(s.menu(), nullptr);
    // The dispatcher outlives the menu, so a listener left behind would be called on a layer that
    // is gone.
    EXPECT_EQ(KZGameEventDispatcher::getInstance()->listenerCount("onTotalCoinUpdate"), 0u);
    EXPECT_EQ(KZGameEventDispatcher::getInstance()->listenerCount("onGameCharacterUpdate"), 0u);
    KZGameEventDispatcher::send("onTotalCoinUpdate");  // nothing left to call
}

TEST(MenuTitle, BackKeyTwiceOpensOneExitQuestion) {
    Screens s;
    s.removeWaitingPopup();
    s.game.engine().pressKey(engine::KeyCode::KEY_BACK);
    // The second press comes before any frame has run, so the question must count as open as soon
    // as it is asked for.
    s.game.engine().pressKey(engine::KeyCode::KEY_BACK);
    EXPECT_EQ(s.childrenTagged(LayerController::LAYER_APP_END_MESSAGE).size(), 1u);
    // Counts the requests as well as the layers: a second question that replaced the first would
    // leave one layer but two requests.
    int asked = 0;
    for (const auto& r : s.requests()) asked += r.first == LayerController::LAYER_APP_END_MESSAGE ? 1 : 0;
    EXPECT_EQ(asked, 1);
}

TEST(MenuTitle, WithTheRealPopupsBackClosesTheUpgradeShopThenAsksToExitOnce) {
    Screens s({1});
    s.removeWaitingPopup();
    MenuLayer* title = s.menu();
    s.game.engine().tapNode(button(title, "test/ui/title_upgrade.png"));
    ASSERT_EQ(s.childrenTagged(LayerController::LAYER_UPGRADE).size(), 1u);
    s.game.engine().pressKey(engine::KeyCode::KEY_BACK);  // reaches the shop, not the menu
    // 40 frames are about 0.67 s, enough for the shop's closing animation to end and remove it.
    s.game.runFrames(40);
    EXPECT_TRUE(s.childrenTagged(LayerController::LAYER_UPGRADE).empty());
    // One press may do one thing only: it closes the shop and must not reach the menu beneath as
    // well.
    EXPECT_TRUE(s.childrenTagged(LayerController::LAYER_APP_END_MESSAGE).empty());
    EXPECT_EQ(s.menu(), title);

    s.game.engine().pressKey(engine::KeyCode::KEY_BACK);
    s.game.engine().pressKey(engine::KeyCode::KEY_BACK);
    s.game.runFrames(2);
    EXPECT_EQ(s.childrenTagged(LayerController::LAYER_APP_END_MESSAGE).size(), 1u);
}

TEST(MenuPauseAndResult, BackKeyDoesNothing) {
    for (int menuMode : {MenuLayer::MENU_PAUSE, MenuLayer::MENU_RESULT}) {
        SCOPED_TRACE(menuMode);
        Screens s;
        s.startRun();
        MenuLayer* menu = openMenu(s, menuMode);
        // The press comes after the opening animation, so it is not ignored merely because the
        // menu is still growing.
        s.finishAnimation();
        size_t requests = s.requests().size();
        s.game.engine().pressKey(engine::KeyCode::KEY_BACK);
        // 25 frames are about 0.42 s, longer than the 0.3 s a closing menu needs, so a close that
        // had started would show here.
        s.game.runFrames(25);
        EXPECT_EQ(s.requests().size(), requests);
        EXPECT_EQ(s.menu(), menu);
    }
}

TEST(MenuOpen, TitleAtStartIsFullSizeOtherScreensGrowFromATenthIn300ms) {
    Screens s;
    // The title is complete on the first screen, with no action running; only a menu opened later
    // grows into view.
    EXPECT_EQ(s.menu()->getPopupBody()->getScale(), 1.f);
    EXPECT_EQ(s.menu()->getPopupBody()->getNumberOfRunningActions(), 0);
    s.startRun();
    // Returning to the title has a mode of its own, which is how the same screen can be animated
    // there but not at the start.
    for (int menuMode : {MenuLayer::MENU_PAUSE, MenuLayer::MENU_RESULT, MenuLayer::MENU_TITLE_REOPENED}) {
        SCOPED_TRACE(menuMode);
        MenuLayer* menu = openMenu(s, menuMode);
        engine::Node* body = menu->getPopupBody();
        EXPECT_FLOAT_EQ(body->getScale(), 0.1f);
        s.game.runFrames(9);  // 0.15 s
        // Halfway through, a linear growth would stand at 0.1 + 0.9 x 0.5 = 0.55. The wide bounds
        // leave room for an easing curve while still ruling out a jump to either end.
        EXPECT_GT(body->getScale(), 0.3f);
        EXPECT_LT(body->getScale(), 0.8f);
        // Makes 19 frames in all, about 0.317 s, just past the end of the animation.
        s.game.runFrames(10);  // past 0.3 s
        EXPECT_FLOAT_EQ(body->getScale(), 1.f);
        // Each mode opens under the same tag, so the old menu must be gone before the next lookup.
        menu->removeFromParent();
    }
}

TEST(MenuPause, LayoutAndNoAnalytics) {
    Screens s;
    s.startRun();
    // Starting the run has logged calls of its own; only those of the pause menu are to be judged.
    s.game.host().clear();
    MenuLayer* pause = openMenu(s, MenuLayer::MENU_PAUSE);
    EXPECT_TRUE(AppManager::getInstance()->paused);
    EXPECT_EQ(pause->getPopupBody()->getPosition(), engine::Point(320.f, 480.f));
    EXPECT_EQ(button(pause, kPlay)->getPosition(), engine::Point(0.f, 126.f));
    EXPECT_EQ(button(pause, kRestart)->getPosition(), engine::Point(0.f, 0.f));
    EXPECT_EQ(button(pause, kMenu)->getPosition(), engine::Point(0.f, -126.f));
    EXPECT_TRUE(s.game.host().calls().empty());
}

TEST(MenuClose, EachButtonShrinksThePopupIn300msThenActs) {
    struct Case {
        const char* name;
        int openMode;  // -1: the title screen shown at entry
        const char* picture;
        // Host calls and game events are compared as whole lists, so their order matters and an
        // unexpected extra one fails the case.
        std::vector<std::string> analytics;
        std::vector<std::string> events;
        bool pausedAfter;
        int titleModeAfter;  // the menu left open afterwards, or -1 for none
    };
    const std::vector<Case> cases = {
        {"title play",
         -1,
         kPlay,
         {"GA_TrackEvent MenuView close  100", "GA_TrackScene GAME_SCENE",
          "GA_TrackEvent GameEvent start ONI 100"},
         {"onGameReady"},
         false,
         -1},
        {"pause resume", MenuLayer::MENU_PAUSE, kPlay, {}, {}, false, -1},
        {"pause restart",
         MenuLayer::MENU_PAUSE,
         kRestart,
         {"GA_TrackEvent GameEvent restart ONI 100"},
         {"onGameRestart"},
         false,
         -1},
        {"pause menu",
         MenuLayer::MENU_PAUSE,
         kMenu,
         {"GA_TrackScene MENU_SCENE", "GA_TrackEvent MenuView open  100"},
         {"onGameDisplayUpdate", "onGameDisplayReset", "onGameALLDestory"},
         true,
         MenuLayer::MENU_TITLE_REOPENED},
        {"result restart",
         MenuLayer::MENU_RESULT,
         kRestart,
         {"GA_TrackEvent GameEvent restart ONI 100", "GA_TrackEvent ResultView close  100"},
         {"onGameRestart"},
         false,
         -1},
        {"result menu",
         MenuLayer::MENU_RESULT,
         kMenu,
         {"GA_TrackScene MENU_SCENE", "GA_TrackEvent MenuView open  100",
          "GA_TrackEvent ResultView close  100"},
         {"onGameDisplayUpdate", "onGameDisplayReset", "onGameALLDestory"},
         true,
         MenuLayer::MENU_TITLE_REOPENED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screens s;
        // Another character than the first makes sure that the analytics lines carry the chosen
        // name and not a fixed one.
        s.game.userData()->setHaveCharacter(CHARACTER_ONI, true);
        s.game.userData()->setCharacter(CHARACTER_ONI);
        screens::EventLog events;
        // Listening begins before the run starts, which sends events too; they are dropped again
        // before the menu opens.
        events.listen({"onGameReady", "onGameRestart", "onGameDisplayUpdate", "onGameDisplayReset",
                       "onGameALLDestory"});
        // The title case uses the menu already on screen. The other cases need a run behind them,
        // and wait until the opening animation is over.
        if (c.openMode < 0) {
            s.removeWaitingPopup();
        } else {
            s.startRun();
            events.seen.clear();
            openMenu(s, c.openMode);
            s.finishAnimation();
        }
        MenuLayer* menu = s.menu();
        ASSERT_NE(menu, nullptr);
        // Cleared after the menu has opened, because opening the title or the result screen is
        // tracked as well.
        s.game.host().clear();
        auto& audio = s.game.engine().audio();
        int sounds = effectPlays(audio, "sound/backbtn_01.wav");

        s.game.engine().touchDown(harness::Harness::screenCentre(button(menu, c.picture)));
        EXPECT_EQ(effectPlays(audio, "sound/backbtn_01.wav"), sounds + 1);  // on touch, not release
        s.game.engine().touchUp(harness::Harness::screenCentre(button(menu, c.picture)));
        // Five sixths of the way through nothing may have happened yet: no analytics, no event and
        // no end of the pause. Acting early would let the world run beneath a menu still on
        // screen.
        s.game.runFrames(15);  // 0.25 s: still shrinking
        EXPECT_EQ(s.menu(), menu);
        EXPECT_LT(menu->getPopupBody()->getScale(), 0.3f);
        EXPECT_TRUE(s.game.host().calls().empty());
        EXPECT_TRUE(events.seen.empty());
        EXPECT_TRUE(AppManager::getInstance()->paused);

        // Brings the total to 20 frames, about 0.33 s, so the 0.3 s animation has ended and the
        // action has run.
        s.game.runFrames(5);
        EXPECT_EQ(s.game.host().calls(), c.analytics);
        EXPECT_EQ(events.seen, c.events);
        EXPECT_EQ(AppManager::getInstance()->paused, c.pausedAfter);
        // Going back to the title opens a new menu from within the closing one; the old one must
        // be gone by now, or two would share the tag.
        ASSERT_LE(s.childrenTagged(LayerController::LAYER_MENU).size(), 1u);
        if (c.titleModeAfter < 0) {
            EXPECT_EQ(s.menu(), nullptr);
        } else {
            ASSERT_NE(s.menu(), nullptr);
            EXPECT_EQ(s.menu()->getMenuType(), c.titleModeAfter);
        }
    }
}

TEST(MenuClose, DoubleTapOnPlayStartsOneRun) {
    Screens s;
    s.removeWaitingPopup();
    screens::EventLog events;
    events.listen({"onGameReady"});
    engine::ui::Button* play = button(s.menu(), kPlay);
    s.game.engine().tapNode(play);
    s.game.runFrames(2);
    // Lands while the popup is shrinking. The button still exists, as the popup is removed only at
    // the end, so it is the menu that has to ignore the tap.
    s.game.engine().tapNode(play);
    s.finishAnimation();
    // A second accepted tap would send the event twice and start two runs.
    EXPECT_EQ(events.seen, std::vector<std::string>{"onGameReady"});
    EXPECT_EQ(s.menu(), nullptr);
}

// One finished run, the records before it, and then what must come out: the score and both records
// after it.
struct RunCase {
    const char* name;
    unsigned meter;
    int kills;
    int coins;
    unsigned oldHighScore;
    unsigned oldHighMeter;
    unsigned score;
    unsigned highScore;
    unsigned highMeter;
};

TEST(MenuResult, ScoreRecordsRowsAndCoins) {
    // The four scores fit 5 x (meter + 1) + kills + 3 x coins. For 120, 4 and 30 that is 605 + 4 +
    // 90 = 699, for 10, 1 and 2 it is 55 + 1 + 6 = 62, and an empty run still gets 5.
    const std::vector<RunCase> cases = {
        {"empty run scores 5", 0, 0, 0, 0, 0, 5, 5, 0},
        {"new records", 120, 4, 30, 100, 50, 699, 699, 120},
        {"equal to both records", 20, 0, 0, 105, 20, 105, 105, 20},
        {"below both records", 10, 1, 2, 1000, 300, 62, 1000, 300},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.name);
        Screens s;
        UserData* user = s.game.userData();
        user->setHighScore(c.oldHighScore);
        user->setHighTravelMeter(c.oldHighMeter);
        // Starts above zero, so that replacing the total with the run's coins would be told from
        // adding them: 30 coins must give 1030.
        user->setTotalCoin(1000);
        s.startRun();
        GameData* run = s.game.gameData();
        run->travelMeter = c.meter;
        run->monsterKills = c.kills;
        run->runCoins = c.coins;
        s.game.host().clear();
        MenuLayer* result = openMenu(s, MenuLayer::MENU_RESULT);
        // Opening the screen is what settles the run. The records and coins are checked before a
        // button is touched, so a player who quits here loses nothing.
        EXPECT_EQ(user->highScore, c.highScore);
        EXPECT_EQ(user->highTravelMeter, c.highMeter);
        EXPECT_EQ(user->totalCoin, 1000 + c.coins);
        // Rows from top to bottom: best score, score, best distance, distance, coins, kills. The
        // records are shown as they stand after the run, so the new record reads 699 in both score
        // rows, not 100 in the first.
        const std::vector<std::string> rows = {std::to_string(c.highScore), std::to_string(c.score),
                                               std::to_string(c.highMeter), std::to_string(c.meter),
                                               std::to_string(c.coins),     std::to_string(c.kills)};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(labelText(result, MenuLayer::TAG_RESULT_VALUE + i), rows[i]) << i;
        // The meter line carries the distance of this run, not the record: 10 in the last case,
        // where the record stays 300.
        EXPECT_EQ(s.game.host().calls(),
                  (std::vector<std::string>{"GA_TrackEvent ResultView open  100",
                                            "GA_TrackEvent ResultView meter  " + std::to_string(c.meter)}));

        s.restart();  // saved at once
        EXPECT_EQ(s.game.userData()->highScore, c.highScore);
        EXPECT_EQ(s.game.userData()->highTravelMeter, c.highMeter);
        EXPECT_EQ(s.game.userData()->totalCoin, 1000 + c.coins);
    }
}

TEST(MenuResult, LayoutRowsTopToBottom) {
    Screens s;
    s.startRun();
    MenuLayer* result = openMenu(s, MenuLayer::MENU_RESULT);
    engine::Node* body = result->getPopupBody();
    EXPECT_EQ(body->getContentSize(), engine::Size(510.f, 420.f));
    for (int i = 0; i < 6; ++i) {
        engine::Node* value = body->getChildByTag(MenuLayer::TAG_RESULT_VALUE + i);
        // Steps of 66.5 downwards put the six values at 166, 99.5, 33, -33.5, -100 and -166.5,
        // nearly even around the centre of the body.
        EXPECT_EQ(value->getPosition(), engine::Point(200.f, 166.f - 66.5f * i));
        // Anchored at the middle of the right edge, so longer numbers grow to the left and the
        // column stays aligned at x = 200.
        EXPECT_EQ(value->getAnchorPoint(), engine::Vec2(1.f, 0.5f));
    }
    EXPECT_EQ(button(result, kMenu)->getPosition(), engine::Point(-140.f, -270.f));
    EXPECT_EQ(button(result, kRestart)->getPosition(), engine::Point(140.f, -270.f));
    EXPECT_STREQ(MenuLayer::getTitleImage(0), "test/ui/highscore_text.png");
    EXPECT_STREQ(MenuLayer::getTitleImage(5), "test/ui/killmonster_text.png");
    // The lookups accept an index past either end and answer with an empty string, so a caller
    // never gets null for a row or character that does not exist.
    EXPECT_STREQ(MenuLayer::getTitleImage(6), "");
    EXPECT_STREQ(MenuLayer::getCharacterText(3), "WING");
    EXPECT_STREQ(MenuLayer::getCharacterText(4), "");
    EXPECT_STREQ(MenuLayer::getCharacterImage(-1, true), "");
}

}  // namespace
