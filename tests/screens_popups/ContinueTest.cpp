// The continue popup: price per continue, paying, too few coins, the banner gap, and the back key.
#include <gtest/gtest.h>

#include <climits>

#include "app/AppManager.h"
#include "app/GameEvents.h"
#include "app/LayerController.h"
#include "data/GameData.h"
#include "engine/scene/ClippingNode.h"
#include "platform/NativeCallbacks.h"
#include "tests/screens_popups/PopupFixture.h"
#include "ui/ContinueMessageLayer.h"
#include "ui/MenuLayer.h"

namespace popups {
namespace {

using Continue = ContinueMessageLayer;
constexpr int kContinue = LayerController::LAYER_CONTINUE_MESSAGE;
constexpr int kNotEnough = LayerController::LAYER_PURCHASE_MESSAGE;

class ContinuePopup : public PopupFixture {
protected:
    /// Opens the continue popup as the death of a run with `paid` continues so far would.
    BaseLayer* openAfter(int paid, int coins) {
        // The count and the coins must be in place before the popup opens, because its price text
        // is checked right after opening. The calls made by opening are cleared.
        game.gameData()->continueCount = paid;
        user()->setTotalCoin(coins);
        BaseLayer* layer = open(kContinue);
        clearRecords();
        return layer;
    }
};

TEST_F(ContinuePopup, OpeningPausesReportsAndShowsTheMiddleBanner) {
    AppManager::getInstance()->paused = false;
    user()->setTotalCoin(1234);
    BaseLayer* layer = open(kContinue);
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(AppManager::getInstance()->paused);
    EXPECT_EQ(calls(),
              (std::vector<std::string>{ga("ContinueView", "open", "", 100), "AD_ShowMiddleBanner"}));
    EXPECT_EQ(textOf(part(layer, Continue::TAG_COIN_TOTAL)), "1234");
    // The anchor is the middle of the right edge, so a longer number grows to the left and its end
    // stays in place.
    EXPECT_EQ(part(layer, Continue::TAG_COIN_TOTAL)->getAnchorPoint(), engine::Vec2(1.f, 0.5f));
    // These are the positions before any banner report; they match the formulas of the banner test
    // below with a half gap of 0.
    EXPECT_EQ(part(layer, Continue::TAG_YES)->getPosition(), engine::Vec2(-130.f, -160.f));
    EXPECT_EQ(part(layer, Continue::TAG_NO)->getPosition(), engine::Vec2(130.f, -160.f));
}

TEST_F(ContinuePopup, PriceRisesByFiveHundredAndStopsAtFourThousand) {
    // The price is 500 times the number of the next continue, at most 4000: after 6 it is 7 x 500
    // = 3500, after 7 it reaches 4000, and after 8 the cap holds back 4500.
    const struct {
        int paid;
        const char* text;
    } cases[] = {{0, "Continue a 500 Coin"},  {1, "Continue a 1000 Coin"}, {6, "Continue a 3500 Coin"},
                 {7, "Continue a 4000 Coin"}, {8, "Continue a 4000 Coin"}, {40, "Continue a 4000 Coin"}};
    for (const auto& c : cases) {
        BaseLayer* layer = openAfter(c.paid, 0);
        EXPECT_EQ(textOf(part(layer, Continue::TAG_PRICE)), c.text) << "after " << c.paid << " continues";
        // Removed so that each case opens its own popup and reads a freshly built price.
        layer->removeFromParent();
        game.runFrames(1);
    }
}

TEST_F(ContinuePopup, YesWithExactlyThePricePaysContinuesAndLeavesNothing) {
    events->listen(GameEvents::GAME_CONTINUE);
    // Two continues paid makes the third cost 3 x 500 = 1500, exactly the coins given.
    BaseLayer* layer = openAfter(2, 1500);
    tap(part(layer, Continue::TAG_YES));
    EXPECT_EQ(popup(kContinue), nullptr);
    EXPECT_EQ(openCount(kNotEnough), 0);
    EXPECT_FALSE(AppManager::getInstance()->paused);
    EXPECT_EQ(events->counts[GameEvents::GAME_CONTINUE], 1);
    EXPECT_EQ(user()->totalCoin, 0);
    // The count report carries 3, the continue just bought, and the yes report carries the price.
    // Both go out before the popup's close report and the hiding of the banner.
    EXPECT_EQ(calls(),
              (std::vector<std::string>{ga("ContinueView.Count", "count", "", 3),
                                        ga("ContinueView.Yes", "click", "success", 1500),
                                        ga("ContinueView", "close", "", 100), "AD_HideMiddleBanner"}));
    EXPECT_EQ(effects(), std::vector<std::string>{"sound/btn_01.wav"});
    // The game is started again on the same data to show that the payment was saved, not just
    // taken in memory.
    restart();
    EXPECT_EQ(user()->totalCoin, 0);
}

TEST_F(ContinuePopup, OneCoinShortOpensNotEnoughCoinsAndTakesNothing) {
    events->listen(GameEvents::GAME_CONTINUE);
    // Seven continues paid makes the next cost 4000, so 3999 is one short.
    BaseLayer* layer = openAfter(7, 3999);
    tap(part(layer, Continue::TAG_YES));
    EXPECT_EQ(popup(kContinue), layer);
    ASSERT_NE(popup(kNotEnough), nullptr);
    // The new question must lie above the continue popup, which stays open beneath it.
    EXPECT_GT(popup(kNotEnough)->getLocalZOrder(), layer->getLocalZOrder());
    EXPECT_EQ(events->counts[GameEvents::GAME_CONTINUE], 0);
    EXPECT_EQ(game.gameData()->continueCount, 7);
    EXPECT_TRUE(AppManager::getInstance()->paused);
    // The failed report carries 100 where the successful one carries the price. The banner is
    // hidden even though the continue popup stays open.
    EXPECT_EQ(calls(), (std::vector<std::string>{ga("ContinueView.Yes", "click", "failed", 100),
                                                 "AD_HideMiddleBanner"}));
    // The question above is modal: the continue popup's own buttons are out of reach now.
    clearRecords();
    // The touch goes to the button's place on the screen, not to the button itself, so the layer
    // above can take it.
    tap(part(layer, Continue::TAG_YES));
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(openCount(kNotEnough), 1);
    restart();
    EXPECT_EQ(user()->totalCoin, 3999);
}

TEST_F(ContinuePopup, NoReportsHidesTheBannerAndOpensTheResultScreen) {
    // With the title menu gone, the single menu counted below can only be the one that no opens.
    popup(LayerController::LAYER_MENU)->removeFromParent();  // a run is under way: no title menu
    BaseLayer* layer = openAfter(0, 100);
    tap(part(layer, Continue::TAG_NO));
    EXPECT_EQ(popup(kContinue), nullptr);
    ASSERT_EQ(openCount(LayerController::LAYER_MENU), 1);
    EXPECT_EQ(static_cast<MenuLayer*>(popup(LayerController::LAYER_MENU))->getMenuType(),
              MenuLayer::MENU_RESULT);
    // The result screen may add calls of its own, so only the first two are compared by position
    // and the close report is counted wherever it falls.
    ASSERT_GE(calls().size(), 3u);
    EXPECT_EQ(calls()[0], ga("ContinueView.No", "click", "success", 100));
    EXPECT_EQ(calls()[1], "AD_HideMiddleBanner");
    EXPECT_EQ(game.host().count(ga("ContinueView", "close", "", 100)), 1);
    EXPECT_EQ(effects().front(), "sound/btn_01.wav");
    EXPECT_EQ(user()->totalCoin, 100);
}

TEST_F(ContinuePopup, BackKeyLeavesTheQuestionOpen) {
    BaseLayer* layer = openAfter(0, 100);
    // Together with the unchanged pointer, an equal child count shows that the key neither closed
    // this popup nor opened another one.
    const int children = scene()->getChildrenCount();
    back();
    EXPECT_EQ(popup(kContinue), layer);
    EXPECT_EQ(scene()->getChildrenCount(), children);
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(effects().empty());
}

// Frame size and element positions after the host reports the middle banner.
struct BannerCase {
    const char* name;
    engine::Size window;
    int width, height;
    engine::Size frame;
    // Half the gap left for the banner, which is the banner height plus 30, rounded down: 100
    // gives 65 and 163 gives 96.
    int half;
};

class ContinueBanner : public ::testing::WithParamInterface<BannerCase>, public PopupFixture {
protected:
    // The window size is fixed when the game is built, so it comes from the parameter here and not
    // from SetUp.
    ContinueBanner() : PopupFixture(GetParam().window) {}
};

TEST_P(ContinueBanner, FrameGrowsAndTheRowsMoveApart) {
    const BannerCase& c = GetParam();
    BaseLayer* layer = open(kContinue);
    NativeCallbacks::setAdMiddleSize(c.width, c.height);
    for (int tag : {BaseLayer::TAG_POPUP_SHADOW, BaseLayer::TAG_POPUP_WINDOW, BaseLayer::TAG_POPUP_OUTLINE})
        EXPECT_EQ(part(layer, tag)->getContentSize(), c.frame) << "frame part " << tag;
    auto* window = dynamic_cast<engine::ClippingNode*>(part(layer, BaseLayer::TAG_POPUP_WINDOW));
    ASSERT_NE(window, nullptr);
    // The stencil leaves a border of 7.5 on every side, so a frame 670 wide clips its content to
    // 655.
    EXPECT_EQ(window->getStencil()->getShapesBounds(),
              engine::Rect(7.5f, 7.5f, c.frame.width - 15.f, c.frame.height - 15.f));
    // The pattern is a child of the window and is placed from the window's corner, so the centre
    // is half the frame size: (335, 165) for 670 x 330.
    EXPECT_EQ(window->getChildByTag(BaseLayer::TAG_POPUP_PATTERN)->getPosition(),
              engine::Vec2(c.frame.width / 2.f, c.frame.height / 2.f));
    // Everything above the gap moves up by h and everything below it moves down by h. With h = 65
    // the title is at 205, the coin row at 101, the price at -105 and the buttons at -225.
    const float h = static_cast<float>(c.half);
    const struct {
        int tag;
        engine::Vec2 at;
    } moved[] = {{Continue::TAG_TITLE, {0.f, h + 140.f}},       {Continue::TAG_COIN_PANEL, {0.f, h + 36.f}},
                 {Continue::TAG_COIN_ICON, {-125.f, h + 36.f}}, {Continue::TAG_COIN_TOTAL, {155.f, h + 36.f}},
                 {Continue::TAG_PRICE, {0.f, -h - 40.f}},       {Continue::TAG_YES, {-130.f, -h - 160.f}},
                 {Continue::TAG_NO, {130.f, -h - 160.f}}};
    for (const auto& m : moved) EXPECT_EQ(part(layer, m.tag)->getPosition(), m.at) << "tag " << m.tag;
}

// The frame is 30 wider and 230 higher than the scaled banner. The limits apply first: INT_MAX
// becomes 640 x 960, so the frame is 670 x 1190 and half is 990 / 2 = 495. Negative sizes become 0
// and give the same frame as no banner.
INSTANTIATE_TEST_SUITE_P(
    Banners, ContinueBanner,
    ::testing::Values(
        // 0 x 0 on the design window: frame 30 x 230, half 15.
        BannerCase{"NoBanner", {640.f, 960.f}, 0, 0, {30.f, 230.f}, 15},
        BannerCase{"DesignWindow", {640.f, 960.f}, 640, 100, {670.f, 330.f}, 65},
        // 720 x 1280: sx 0.888.., sy 0.75, offset 88.9; bw = 640, bh = trunc(75 + 88.9) = 163.
        BannerCase{"TallWindow", {720.f, 1280.f}, 720, 100, {670.f, 393.f}, 96},
        // The host's numbers are taken within 0 and the window: 640 x 960 at most, none at least.
        BannerCase{"LargerThanTheWindow", {640.f, 960.f}, INT_MAX, INT_MAX, {670.f, 1190.f}, 495},
        BannerCase{"Negative", {640.f, 960.f}, -640, INT_MIN, {30.f, 230.f}, 15}),
    [](const ::testing::TestParamInfo<BannerCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace popups
