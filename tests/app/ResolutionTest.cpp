// The design canvas on several windows, and the banner change re-laying the entered scenes.
#include <gtest/gtest.h>

#include "app/KZGameEventDispatcher.h"
#include "app/LayerController.h"
#include "app/ResolutionUtil.h"
#include "engine/scene/Scene.h"
#include "tests/support/GameHarness.h"

namespace {

// Checks how the 640 by 960 canvas is fitted to windows of several sizes, then what a banner
// change does to a scene that is already on screen. Each row of numbers drives one run of the
// parameterised test, which starts a bare engine of that window size and compares margins,
// conversions and scales. The banner test starts the whole game instead and counts reset events
// through a listener. Both work on the static state of ResolutionUtil.
struct WindowCase {
    const char* name;
    float width, height, banner;
    float marginX, marginY;
    float uniformScale;
    float stretchX, stretchY;
};

class Canvas : public ::testing::TestWithParam<WindowCase> {};

TEST_P(Canvas, MarginAndScales) {
    const WindowCase& c = GetParam();
    harness::Harness engine(harness::Harness::Options{engine::Size(c.width, c.height), true, ""});
    ResolutionUtil::reset();
    ResolutionUtil::setDefinition(640.f, 960.f);
    if (c.banner > 0.f)
        ResolutionUtil::setAdBannerRect(engine::Point(0.f, 0.f), engine::Size(c.width, c.banner));
    // The margin is half of what the window has beyond the canvas: (720 - 640) / 2 = 40 and (1280
    // - 960) / 2 = 160. The banner rows expect the same margin as without a banner.
    EXPECT_EQ(ResolutionUtil::getMargin(), engine::Point(c.marginX, c.marginY));
    EXPECT_EQ(ResolutionUtil::convertPoint(100.f, 200.f),
              engine::Point(100.f + c.marginX, 200.f + c.marginY));
    EXPECT_EQ(ResolutionUtil::convertReversePoint(ResolutionUtil::convertPoint(100.f, 200.f)),
              engine::Point(100.f, 200.f));
    // The uniform scale is the smaller of the two stretch ratios, so the canvas fits both ways:
    // the tablet has 1.2 across and 1.067 up, giving 1.067.
    engine::Point uniform = ResolutionUtil::getScreenScale(true);
    EXPECT_FLOAT_EQ(uniform.x, c.uniformScale);
    EXPECT_FLOAT_EQ(uniform.y, c.uniformScale);
    // The banner height comes off before the vertical ratio is taken: (1280 - 100) / 960.
    engine::Point stretch = ResolutionUtil::getScreenScale(false);
    EXPECT_FLOAT_EQ(stretch.x, c.stretchX);
    EXPECT_FLOAT_EQ(stretch.y, c.stretchY);
    EXPECT_EQ(ResolutionUtil::getCenter(), engine::Point(320.f, 480.f));
    EXPECT_EQ(ResolutionUtil::getRightTop(), engine::Point(640.f, 960.f));
    EXPECT_EQ(ResolutionUtil::getRight(), 640.f);
    EXPECT_EQ(ResolutionUtil::getTop(), 960.f);
    // This state is process-wide, so a banner height left here would reach the next row.
    ResolutionUtil::reset();
    KZGameEventDispatcher::destroyInstance();
}

INSTANTIATE_TEST_SUITE_P(
    Windows, Canvas,
    ::testing::Values(
        WindowCase{"Design", 640.f, 960.f, 0.f, 0.f, 0.f, 1.f, 1.f, 1.f},
        WindowCase{"TallPhone", 720.f, 1280.f, 0.f, 40.f, 160.f, 1.125f, 1.125f, 1280.f / 960.f},
        WindowCase{"Tablet", 768.f, 1024.f, 0.f, 64.f, 32.f, 1024.f / 960.f, 1.2f, 1024.f / 960.f},
        WindowCase{"TallPhoneWithBanner", 720.f, 1280.f, 100.f, 40.f, 160.f, 1.125f, 1.125f, 1180.f / 960.f},
        WindowCase{"DesignWithBanner", 640.f, 960.f, 96.f, 0.f, 0.f, 0.9f, 1.f, 0.9f}),
    [](const ::testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

class ResetCounter : public KZObject {
public:
    void onReset(KZEvent*) { ++count; }
    int count = 0;
};

TEST(Banner, ReLaysTheSceneOncePerNewHeight) {
    harness::GameHarness::Options options;
    options.frameSize = engine::Size(640.f, 960.f);
    harness::GameHarness game(options);
    game.runFrames(1);
    ResetCounter counter;
    KZGameEventDispatcher::getInstance()->addEventListener("onResetUI", &counter, &ResetCounter::onReset);
    engine::Scene* scene = game.runningScene();
    engine::Node* logo = scene->getChildByTag(LayerController::LAYER_LOGO);
    ASSERT_NE(logo, nullptr);
    EXPECT_FLOAT_EQ(logo->getScaleX(), 1.f);

    // The height is already 0, so no event may go out.
    ResolutionUtil::setAdBannerRect(engine::Point(0.f, 0.f),
                                    engine::Size(0.f, 0.f));  // height 0 again: nothing
    EXPECT_EQ(counter.count, 0);
    ResolutionUtil::setAdBannerRect(engine::Point(0.f, 0.f), engine::Size(640.f, 96.f));
    EXPECT_EQ(counter.count, 1);
    // The scene moves by half the banner, 96 / 2 = 48.
    EXPECT_EQ(scene->getPosition(), engine::Point(0.f, 48.f));
    EXPECT_FLOAT_EQ(logo->getScaleX(), 0.9f);  // (960 - 96) / 960
    EXPECT_FLOAT_EQ(logo->getScaleY(), 0.9f);
    ResolutionUtil::setAdBannerRect(engine::Point(5.f, 5.f),
                                    engine::Size(320.f, 96.f));  // width only: ignored
    EXPECT_EQ(counter.count, 1);
    EXPECT_EQ(ResolutionUtil::getAdBannerPosition(), engine::Point(0.f, 0.f));
    ResolutionUtil::setAdBannerRect(engine::Point(0.f, 0.f), engine::Size(640.f, 0.f));
    EXPECT_EQ(counter.count, 2);
    EXPECT_EQ(scene->getPosition(), engine::Point(0.f, 0.f));
    EXPECT_FLOAT_EQ(logo->getScaleX(), 1.f);
    // The counter is destroyed before the game, so its listener has to go first.
    KZGameEventDispatcher::getInstance()->removeEventListener(&counter);
}

}  // namespace
