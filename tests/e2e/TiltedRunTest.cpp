// A run held at full tilt to the right, from the title to the death: the same steps the JVM test host
// takes through the phone's natives, so that its frames drawn by the ES 2 renderer can be held
// against this one, drawn by the SDL renderer.
#include <gtest/gtest.h>

#include "app/LayerController.h"
#include "tests/e2e/GameSession.h"

namespace e2e {
namespace {

TEST(TiltedRun, DeathMatchesItsReference) {
    GameSession s;
    s.reachTitle();
    // The phone test lays the title out for another surface and back, a frame each.
    s.resizeWindow(720, 1280);
    s.runFrames(1);
    s.resizeWindow(640, 960);
    s.runFrames(1);
    ASSERT_TRUE(s.press(LayerController::LAYER_MENU, "test/ui/btn_pause_play_1.png"));
    s.settle();
    s.touchWorld();
    const bool died = s.runUntil(
        [&s] {
            if (s.tutorialShowing()) s.touchWorld();
            s.game().engine().tilt(1.0);
            return s.popup(LayerController::LAYER_CONTINUE_MESSAGE) != nullptr;
        },
        3000);
    ASSERT_TRUE(died) << "the character lives on at " << s.frames() << " frames";
    s.settle();
    Camera(engine::Size(640.f, 960.f)).expectMatches("death_tilted");
    Camera(engine::Size(640.f, 960.f), screenshots::Backend::GLES).expectMatches("death_tilted");
}

}  // namespace
}  // namespace e2e
