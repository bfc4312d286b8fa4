// A run held at half tilt to the right, from the title to the death: the same steps the JVM test host
// takes through the phone's natives, so that its frames drawn by the ES 2 renderer can be held
// against this one, drawn by the SDL renderer.
#include <gtest/gtest.h>

#include "app/LayerController.h"
#include "engine/core/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/GLView.h"
#include "game/PlayerNode.h"
#include "tests/e2e/GameSession.h"
#include "ui/LogoScene.h"

namespace e2e {
namespace {

// The surface changes size and a frame passes, as the phone test does it at the title.
void resize(GameSession& s, int width, int height) {
    engine::Director::getInstance()->getOpenGLView()->setFrameSize(static_cast<float>(width),
                                                                   static_cast<float>(height));
    engine::Application::getInstance()->applicationScreenSizeChanged(width, height);
    s.runFrames(1);
}

TEST(TiltedRun, DeathMatchesItsReference) {
    GameSession s;
    s.runUntil([&s] { return dynamic_cast<LogoScene*>(s.scene()) != nullptr; }, 5);
    s.runFrames(50);
    s.waitForGameScene();
    s.closeInterstitial();
    s.settle();
    resize(s, 720, 1280);
    resize(s, 640, 960);
    ASSERT_TRUE(s.press(LayerController::LAYER_MENU, "test/ui/btn_pause_play_1.png"));
    s.settle();
    s.touchWorld();
    const bool died = s.runUntil(
        [&s] {
            if (s.tutorialShowing()) s.touchWorld();
            s.game().engine().tilt(0.5);
            return s.popup(LayerController::LAYER_CONTINUE_MESSAGE) != nullptr;
        },
        3000);
    ASSERT_TRUE(died) << "the character lives on at " << s.frames() << " frames";
    s.settle();
    Camera(engine::Size(640.f, 960.f)).expectMatches("death_tilted");
}

}  // namespace
}  // namespace e2e
