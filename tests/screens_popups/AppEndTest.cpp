// The exit question: opened once by the back key on the title screen, yes ends the app after its
// report, no hides the banner, and the banner gap.
#include <gtest/gtest.h>

#include "app/AppManager.h"
#include "app/LayerController.h"
#include "engine/core/Director.h"
#include "platform/NativeCallbacks.h"
#include "tests/screens_popups/PopupFixture.h"
#include "ui/AppEndMessageLayer.h"

namespace popups {
namespace {

using AppEnd = AppEndMessageLayer;
constexpr int kAppEnd = LayerController::LAYER_APP_END_MESSAGE;

class ExitQuestion : public PopupFixture {};

TEST_F(ExitQuestion, BackKeyOnTheTitleOpensOneQuestionAndThenDoesNothing) {
    // Cleared first, so the true expected below can only come from opening the question.
    AppManager::getInstance()->paused = false;
    back();
    BaseLayer* question = popup(kAppEnd);
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(AppManager::getInstance()->paused);
    EXPECT_EQ(calls(), (std::vector<std::string>{ga("AppEndView", "open", "", 100), "AD_ShowMiddleBanner"}));
    EXPECT_EQ(textOf(part(question, AppEnd::TAG_QUESTION)), "Do you want to exit game?");
    clearRecords();
    back();
    EXPECT_EQ(openCount(kAppEnd), 1);
    // The same pointer as before shows that the second press neither closed the question nor
    // replaced it with a new one.
    EXPECT_EQ(popup(kAppEnd), question);
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(effects().empty());
}

TEST_F(ExitQuestion, NoReportsHidesTheBannerAndReturnsToTheTitle) {
    BaseLayer* menu = popup(LayerController::LAYER_MENU);
    // Counted before the question opens, so the equal count at the end shows that closing leaves
    // no extra node in the scene.
    const int children = scene()->getChildrenCount();
    BaseLayer* question = open(kAppEnd);
    clearRecords();
    tap(part(question, AppEnd::TAG_NO));
    EXPECT_EQ(popup(kAppEnd), nullptr);
    EXPECT_EQ(popup(LayerController::LAYER_MENU), menu);
    EXPECT_EQ(scene()->getChildrenCount(), children);
    // The order matters: the click is reported first, then the banner is hidden, and the close
    // report comes last.
    EXPECT_EQ(calls(), (std::vector<std::string>{ga("AppEndView.No", "click", "success", 0),
                                                 "AD_HideMiddleBanner", ga("AppEndView", "close", "", 100)}));
    EXPECT_EQ(effects(), std::vector<std::string>{"sound/btn_01.wav"});
    EXPECT_FALSE(engine::Director::getInstance()->isEnded());
}

TEST_F(ExitQuestion, YesReportsAndThenTheDirectorEnds) {
    BaseLayer* question = open(kAppEnd);
    clearRecords();
    // Touches the node directly because the fixture's tap also runs a frame, and by then the
    // director has already ended. The gap between touch and frame is what this test looks at.
    game.engine().tapNode(part(question, AppEnd::TAG_YES));
    EXPECT_EQ(calls(), std::vector<std::string>{ga("AppEndView.Yes", "click", "success", 0)});
    EXPECT_FALSE(engine::Director::getInstance()->isEnded());  // the report went out while the game ran
    game.runFrames(1);
    EXPECT_TRUE(engine::Director::getInstance()->isEnded());
    EXPECT_EQ(effects(), std::vector<std::string>{"sound/btn_01.wav"});
}

// Both questions that make room for the middle banner: until the host reports it (as the desktop
// never does) their frames hold their buttons; a report lays them out centred on the body again.
TEST_F(ExitQuestion, QuestionsHoldTheirButtonsInTheirFrameUntilABannerIsReported) {
    // The cast gives both list elements the type int; a braced list of mixed types would not
    // compile in this loop.
    for (int type : {kAppEnd, int(LayerController::LAYER_CONTINUE_MESSAGE)}) {
        SCOPED_TRACE(type);
        BaseLayer* question = open(type);
        ASSERT_NE(question, nullptr);
        // The frame and the buttons are direct children of the popup body, so their bounding boxes
        // share one coordinate space and compare without conversion.
        const engine::Rect frame = part(question, BaseLayer::TAG_POPUP_OUTLINE)->getBoundingBox();
        const std::vector<engine::ui::Button*> held = buttons(question);
        ASSERT_EQ(held.size(), 2u);
        for (engine::ui::Button* button : held) {
            const engine::Rect box = button->getBoundingBox();
            // Two opposite corners are enough, since both rectangles are axis-aligned.
            EXPECT_TRUE(frame.containsPoint({box.getMinX(), box.getMinY()}) &&
                        frame.containsPoint({box.getMaxX(), box.getMaxY()}))
                << "button at " << box.getMidX() << ", " << box.getMidY();
        }
        // After the report the outline sits at the body's origin again and the shadow lies 8 right
        // of it and 8 down.
        NativeCallbacks::setAdMiddleSize(640, 100);
        EXPECT_EQ(part(question, BaseLayer::TAG_POPUP_OUTLINE)->getPosition(), engine::Vec2::ZERO);
        EXPECT_EQ(part(question, BaseLayer::TAG_POPUP_SHADOW)->getPosition(), engine::Vec2(8.f, -8.f));
        // Taken away so that the next type opens without this question still in the scene.
        question->removeFromParent();
        game.runFrames(1);
    }
}

struct BannerCase {
    const char* name;
    engine::Size window;
    int width, height;
    engine::Size frame;
    // Half the height of the gap between question and buttons, rounded down. The gap is the banner
    // height plus 30: 163 + 30 = 193 gives 96, and no banner gives 15.
    int half;
    engine::Vec2 body;  // the screen centre in layer space, 50 lower
};

class ExitBanner : public ::testing::WithParamInterface<BannerCase>, public PopupFixture {
protected:
    // The window size has to be known when the harness is built, so it is passed in the
    // constructor; SetUp would be too late.
    ExitBanner() : PopupFixture(GetParam().window) {}
};

TEST_P(ExitBanner, QuestionMovesUpAndTheButtonsDown) {
    const BannerCase& c = GetParam();
    BaseLayer* question = open(kAppEnd);
    // The report comes while the question is open, so this checks that an existing layout is
    // moved, not just that a new one is built right.
    NativeCallbacks::setAdMiddleSize(c.width, c.height);
    EXPECT_EQ(question->getPopupBody()->getPosition(), c.body);
    for (int tag : {BaseLayer::TAG_POPUP_SHADOW, BaseLayer::TAG_POPUP_WINDOW, BaseLayer::TAG_POPUP_OUTLINE})
        EXPECT_EQ(part(question, tag)->getContentSize(), c.frame) << "frame part " << tag;
    // With half 96 the question belongs at 10 - 96 = -86 and the buttons at -96 - 110 = -206.
    const float h = static_cast<float>(c.half);
    EXPECT_EQ(part(question, AppEnd::TAG_QUESTION)->getPosition(), engine::Vec2(0.f, 10.f - h));
    EXPECT_EQ(part(question, AppEnd::TAG_YES)->getPosition(), engine::Vec2(-130.f, -h - 110.f));
    EXPECT_EQ(part(question, AppEnd::TAG_NO)->getPosition(), engine::Vec2(130.f, -h - 110.f));
}

// The frame is 30 wider and 130 higher than the scaled banner: 640 x 163 gives 670 x 293. The last
// argument turns each case name into part of the test name, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Banners, ExitBanner,
    ::testing::Values(
        // 0 x 0 on the design window: frame 30 x 130, half 15: question at -5, buttons at -125.
        BannerCase{"NoBanner", {640.f, 960.f}, 0, 0, {30.f, 130.f}, 15, {320.f, 430.f}},
        // 720 x 1280: margin (40, 160); bw = 640, bh = trunc(75 + 88.9) = 163.
        BannerCase{"TallWindow", {720.f, 1280.f}, 720, 100, {670.f, 293.f}, 96, {360.f, 590.f}}),
    [](const ::testing::TestParamInfo<BannerCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace popups
