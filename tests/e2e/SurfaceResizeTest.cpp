// A window that changes size while a screen is up (multi-window, a folding phone) is laid out again:
// the title at 640 x 960, resized to 720 x 1280, looks as the title of a game started at that size.
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/GLView.h"
#include "tests/e2e/GameSession.h"
#include "ui/LogoScene.h"

namespace e2e {
namespace {

TEST(SurfaceResize, TitleIsLaidOutAgainForTheNewSize) {
    GameSession s;
    s.runUntil([&s] { return dynamic_cast<LogoScene*>(s.scene()) != nullptr; }, 5);
    s.runFrames(50);
    s.waitForGameScene();
    s.closeInterstitial();
    s.settle();

    const engine::Size tall(720.f, 1280.f);
    engine::Director::getInstance()->getOpenGLView()->setFrameSize(tall.width, tall.height);
    engine::Application::getInstance()->applicationScreenSizeChanged(720, 1280);
    Camera(tall).expectMatches("title_720x1280");
}

}  // namespace
}  // namespace e2e
