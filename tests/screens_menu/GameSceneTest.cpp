// The game scene: what it shows on entry, the per-frame step under the pause flag, the pause menu
// after a return from the background, and where the back key goes.
#include <gtest/gtest.h>

#include "app/AppDelegate.h"
#include "app/AppManager.h"
#include "app/KZGameEventDispatcher.h"
#include "app/LayerManager.h"
#include "data/GameData.h"
#include "data/UserData.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "tests/screens_menu/ScreensFixture.h"
#include "ui/GameScene.h"
#include "ui/GameUILayer.h"
#include "ui/MenuLayer.h"

namespace {

using screens::Screens;

// Keeps the order of the scene's child list, so comparing the whole result also catches an extra,
// missing or reordered layer.
std::vector<std::pair<int, int>> tagsAndZOrders(engine::Scene* scene) {
    std::vector<std::pair<int, int>> out;
    for (engine::Node* child : scene->getChildren())
        out.push_back({child->getTag(), child->getLocalZOrder()});
    return out;
}

// Finds the first exact match, or -1. A missing call therefore sorts before every real one, so an
// order check needs at least one index known to be 0 or more.
int indexOf(const std::vector<std::string>& calls, const std::string& line) {
    for (size_t i = 0; i < calls.size(); ++i)
        if (calls[i] == line) return static_cast<int>(i);
    return -1;
}

TEST(GameScene, EntryStacksWorldHudTitleAndWaitingPopupWithLoopingMusic) {
    Screens s({1});  // everything real but the world
    engine::Scene* scene = s.game.runningScene();
    // Pairs of tag and z-order: the world, the HUD above it, the title menu above both, and the
    // waiting popup on top of them all.
    EXPECT_EQ(tagsAndZOrders(scene), (std::vector<std::pair<int, int>>{{1, 0}, {2, 1}, {3, 2}, {11, 11}}));
    EXPECT_NE(dynamic_cast<GameUILayer*>(scene->getChildByTag(2)), nullptr);
    ASSERT_NE(s.menu(), nullptr);
    EXPECT_EQ(s.menu()->getMenuType(), MenuLayer::MENU_TITLE);
    EXPECT_TRUE(AppManager::getInstance()->paused);  // the title menu holds the run

    const auto& calls = s.game.host().calls();
    int menuOpen = indexOf(calls, "GA_TrackEvent MenuView open  100");
    int interstitial = indexOf(calls, "AD_ShowIntersitial");
    int banner = indexOf(calls, "AD_ShowBanner");
    EXPECT_GE(indexOf(calls, "GA_TrackScene MENU_SCENE"), 0);
    // With this index at 0 or more, the two comparisons below also prove that both ad calls
    // happened: an absent one would be -1 and break the chain.
    EXPECT_GE(menuOpen, 0);
    EXPECT_LT(menuOpen, interstitial);
    EXPECT_LT(interstitial, banner);

    auto& audio = s.game.engine().audio();
    EXPECT_EQ(audio.currentMusic(), "sound/bg_theme1.mp3");
    int plays = 0;
    for (const auto& call : audio.calls()) {
        // The log mixes all audio operations; only the music starts are examined, and just one is
        // allowed, so entry must not restart the theme.
        if (call.op != "playMusic") continue;
        ++plays;
        EXPECT_EQ(call.path, "sound/bg_theme1.mp3");
        EXPECT_EQ(call.value, 1.f);  // looping
    }
    EXPECT_EQ(plays, 1);
}

TEST(GameScene, PausedFlagStopsTheWorldAndHudStepsAndNothingElse) {
    Screens s;
    screens::ProbeLayer* world = s.probe(1);
    ASSERT_NE(world, nullptr);
    // These frames do run; it is the pause flag set by the title menu that keeps the count at
    // zero.
    s.game.runFrames(10);
    EXPECT_EQ(world->updates, 0);  // the title menu is open

    s.startRun();
    EXPECT_FALSE(AppManager::getInstance()->paused);
    // The HUD copies the run's numbers only after this event. Without it the meter would still
    // read "0" and the pause check further down would prove nothing.
    KZGameEventDispatcher::send("onGameDisplayUpdate", KZEvent::intPayload(1));
    // Counted from here, because starting the run may already have stepped the world.
    int before = world->updates;
    s.game.gameData()->travelMeter = 42;
    s.game.runFrames(3);
    EXPECT_EQ(world->updates, before + 3);
    auto* meter = dynamic_cast<engine::LabelAtlas*>(
        s.hud()->getNode(UI_DISPLAY)->getChildByTag(GameUILayer::TAG_METER));
    ASSERT_NE(meter, nullptr);
    EXPECT_EQ(meter->getString(), "42");

    AppManager::getInstance()->paused = true;
    // The value changes under the pause, so a HUD step that slipped through would show "43".
    s.game.gameData()->travelMeter = 43;
    s.game.runFrames(5);
    EXPECT_EQ(world->updates, before + 3);
    EXPECT_EQ(meter->getString(), "42");  // the HUD froze with the world
}

TEST(GameScene, ReturnFromBackgroundDuringPlayOpensThePauseMenuOnce) {
    Screens s;
    s.startRun();
    screens::ProbeLayer* world = s.probe(1);
    s.game.app()->applicationDidEnterBackground();
    EXPECT_TRUE(AppManager::getInstance()->resumePending);
    s.game.app()->applicationWillEnterForeground();
    // The return only leaves a request in resumePending; the menu is looked for after the scene
    // has had a frame to act on it.
    s.game.runFrames(1);
    // Taken after the frame that opened the menu, so the test does not depend on whether the world
    // still stepped in that one.
    int frozenAt = world->updates;
    ASSERT_EQ(s.childrenTagged(LayerController::LAYER_MENU).size(), 1u);
    EXPECT_EQ(s.menu()->getMenuType(), MenuLayer::MENU_PAUSE);
    EXPECT_TRUE(AppManager::getInstance()->paused);
    EXPECT_FALSE(AppManager::getInstance()->resumePending);
    // A request that stayed pending would open another menu during these frames.
    s.game.runFrames(10);
    EXPECT_EQ(s.childrenTagged(LayerController::LAYER_MENU).size(), 1u);
    EXPECT_EQ(world->updates, frozenAt);
}

TEST(GameScene, ReturnFromBackgroundWithAPopupOpenOpensNoPauseMenu) {
    struct Case {
        const char* name;
        // The waiting popup is there from the start, so the cases that test something else have to
        // remove it.
        bool keepWaitingPopup;
        int openAbove;  // a popup opened over the title menu, or 0
    };
    for (const Case& c : {Case{"waiting popup", true, 0}, Case{"upgrade shop over the title", false, 5},
                          Case{"title menu alone", false, 0}}) {
        SCOPED_TRACE(c.name);
        Screens s;
        if (!c.keepWaitingPopup) s.removeWaitingPopup();
        if (c.openAbove)
            LayerManager::getInstance()->loadPopupLayer(s.game.runningScene(), c.openAbove, nullptr);
        s.game.app()->applicationDidEnterBackground();
        s.game.app()->applicationWillEnterForeground();
        s.game.runFrames(2);
        // A pause menu would carry the same tag as the title menu, so a count of one rules out a
        // second menu hidden behind the first lookup.
        ASSERT_EQ(s.childrenTagged(LayerController::LAYER_MENU).size(), 1u);
        EXPECT_EQ(s.menu()->getMenuType(), MenuLayer::MENU_TITLE);
        // The request is dropped, not postponed: otherwise a pause menu would appear later, when
        // the popup closes.
        EXPECT_FALSE(AppManager::getInstance()->resumePending);
    }
}

TEST(GameScene, BackKeyGoesToTheFirstOpenPopupInItsOrder) {
    struct Case {
        const char* name;
        std::vector<int> open;  // probe popups opened over the title menu
        int expected;           // the probe that gets the key, or 0 for none of them
    };
    const std::vector<Case> cases = {
        {"upgrade shop over the title", {5}, 5},
        {"not-enough-coins over the coin shop", {8, 9}, 9},
        {"continue and character question", {4, 7}, 7},
        {"character shop before the upgrade shop", {5, 6}, 6},
        {"exit question comes after the menu", {10}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screens s;
        // While the waiting popup is shown it keeps the back key from everything beneath, and no
        // probe would get it.
        s.removeWaitingPopup();
        for (int type : c.open)
            LayerManager::getInstance()->loadPopupLayer(s.game.runningScene(), type, nullptr);
        size_t requestsBefore = s.requests().size();
        s.game.engine().pressKey(engine::KeyCode::KEY_BACK);
        // Checks the probes that must stay at zero as well, so a key passed on to two popups fails
        // the case.
        for (int type : c.open) EXPECT_EQ(s.probe(type)->backPresses, type == c.expected ? 1 : 0) << type;
        // Skipped for the exit question alone, where the key goes to the menu and a new request is
        // not ruled out.
        if (c.expected) {
            // The title menu beneath did not act: no exit question was asked for.
            EXPECT_EQ(s.requests().size(), requestsBefore);
        }
    }
}

TEST(GameScene, BackKeyDoesNothingWhileTheWaitingPopupIsShown) {
    Screens s;
    // The same popup gets the key in the first case of the table above; here the only difference
    // is that the waiting popup was not removed.
    LayerManager::getInstance()->loadPopupLayer(s.game.runningScene(), 5, nullptr);
    s.game.engine().pressKey(engine::KeyCode::KEY_BACK);
    s.game.engine().pressKey(engine::KeyCode::KEY_ESCAPE);
    EXPECT_EQ(s.probe(5)->backPresses, 0);
}

TEST(GameScene, BackKeyCodesEightAndFiftySevenOnly) {
    Screens s;
    s.removeWaitingPopup();
    LayerManager::getInstance()->loadPopupLayer(s.game.runningScene(), 5, nullptr);
    s.game.engine().pressKey(engine::KeyCode::KEY_SPACE);
    s.game.engine().pressKey(engine::KeyCode::KEY_MENU);
    // Checked before the accepted keys are pressed, so that a wrong key cannot be hidden in the
    // final count.
    EXPECT_EQ(s.probe(5)->backPresses, 0);
    s.game.engine().pressKey(engine::KeyCode::KEY_ESCAPE);
    s.game.engine().pressKey(engine::KeyCode::KEY_BACK);
    // The probe counts presses and stays open, so the two accepted keys add up to 2.
    EXPECT_EQ(s.probe(5)->backPresses, 2);
}

TEST(GameScene, BackKeyDuringPlayOpensThePauseMenuOnlyOnceTheTutorialIsDone) {
    for (bool tutorialDone : {false, true}) {
        SCOPED_TRACE(tutorialDone ? "tutorial done" : "first-run tutorial");
        Screens s;
        // Set before the run starts, so that the run begins with the flag already in place; true
        // stands for a finished tutorial.
        s.game.userData()->setTutorial(tutorialDone);
        s.startRun();
        ASSERT_EQ(s.menu(), nullptr);
        s.game.engine().pressKey(engine::KeyCode::KEY_BACK);
        s.game.runFrames(1);
        if (tutorialDone) {
            ASSERT_NE(s.menu(), nullptr);
            EXPECT_EQ(s.menu()->getMenuType(), MenuLayer::MENU_PAUSE);
            EXPECT_TRUE(AppManager::getInstance()->paused);
        } else {
            EXPECT_EQ(s.menu(), nullptr);
            // The key must not pause the run either: a pause without a menu would leave the player
            // no button to go on.
            EXPECT_FALSE(AppManager::getInstance()->paused);
        }
    }
}

TEST(GameScene, MiddleBannerSizeReachesTheContinuePopupAndTheExitQuestion) {
    Screens s;
    s.removeWaitingPopup();
    auto* scene = dynamic_cast<GameScene*>(s.game.runningScene());
    ASSERT_NE(scene, nullptr);
    // Must neither crash nor be remembered: the popups opened next list only the later size.
    scene->resizeWindow(300, 250);  // none open: nothing to reach
    LayerManager::getInstance()->loadPopupLayer(scene, 4, nullptr);
    LayerManager::getInstance()->loadPopupLayer(scene, 10, nullptr);
    LayerManager::getInstance()->loadPopupLayer(scene, 5, nullptr);
    scene->resizeWindow(320, 50);
    // Comparing the whole list shows that the size came exactly once and that the earlier 300 x
    // 250 was not delivered late.
    EXPECT_EQ(s.probe(4)->resized, (std::vector<std::pair<int, int>>{{320, 50}}));
    EXPECT_EQ(s.probe(10)->resized, (std::vector<std::pair<int, int>>{{320, 50}}));
    // The upgrade shop is open as well but gets nothing, so the size is not simply sent to every
    // popup.
    EXPECT_TRUE(s.probe(5)->resized.empty());
}

}  // namespace
