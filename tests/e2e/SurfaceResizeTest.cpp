// A window that changes size while a screen is up (multi-window, a folding phone) is laid out again:
// the title at 640 x 960, resized to 720 x 1280, looks as the title of a game started at that size.
#include <gtest/gtest.h>

#include "tests/e2e/GameSession.h"

namespace e2e {
namespace {

TEST(SurfaceResize, TitleIsLaidOutAgainForTheNewSize) {
    GameSession s;
    s.reachTitle();
    s.resizeWindow(720, 1280);
    Camera(engine::Size(720.f, 1280.f)).expectMatches("title_720x1280");
    Camera(engine::Size(720.f, 1280.f), screenshots::Backend::GLES).expectMatches("title_720x1280");
}

}  // namespace
}  // namespace e2e
