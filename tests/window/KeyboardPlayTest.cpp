// A player with only a keyboard, in the real program on a real X server: the focus ring appears
// with the first key and goes with the mouse; Return starts a run, the pause menu leads back to the
// title, and the coin shop and the character shop each sell something, all by keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "tests/window/ProgramWindow.h"

namespace {

using namespace xtest;

// The focus ring's colour, as the desktop draws it: plain rectangles, never filtered.
bool ringColoured(const uint8_t* p) {
    return std::abs(p[0] - 255) < 6 && std::abs(p[1] - 196) < 6 && p[2] < 6;
}

// The pixels of the ring's colour in a window, and the box around them.
struct Ring {
    int pixels = 0, left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    int centreX() const { return (left + right) / 2; }
    int centreY() const { return (top + bottom) / 2; }
};

Ring ringIn(const Image& window) {
    Ring ring;
    for (int y = 0; y < window.height; ++y)
        for (int x = 0; x < window.width; ++x) {
            if (!ringColoured(window.at(x, y))) continue;
            ++ring.pixels;
            ring.left = std::min(ring.left, x);
            ring.right = std::max(ring.right, x);
            ring.top = std::min(ring.top, y);
            ring.bottom = std::max(ring.bottom, y);
        }
    return ring;
}

class KeyboardOnly : public ProgramWindow {
protected:
    // Presses the keys in turn, then waits until the analytics hold text count times.
    bool keysThen(std::initializer_list<const char*> keys, const std::string& text, int count = 1) {
        for (const char* key : keys) {
            _x.key(key);
            sleepFor(0.15);
        }
        return waitUntil([&] { return analytics(text) >= count; }, 10.0);
    }
};

TEST_F(KeyboardOnly, PlaysShopsAndBuysFromTheTitleAndBackWithoutTheMouse) {
    startGame({"--sandbox-store"});
    _x.focus(_window);
    const Fit fit(kFrameWidth, kFrameHeight);
    const Image title = settled(kFrameWidth, kFrameHeight);
    keepForLooking(title, "keys-title");

    // The title as a mouse player sees it, until a key is used: then the ring is round PLAY.
    EXPECT_EQ(ringIn(title).pixels, 0);
    _x.key("Down");  // nothing lies below PLAY: the key only shows where the focus is
    Image ringed = settled(kFrameWidth, kFrameHeight);
    keepForLooking(ringed, "keys-focus");
    Ring ring = ringIn(ringed);
    EXPECT_GT(ring.pixels, 300) << "no focus ring after a key";
    EXPECT_NEAR(ring.centreX(), fit.windowX(320), 4) << "the ring is not round PLAY";
    EXPECT_NEAR(ring.centreY(), fit.windowY(850), 4) << "the ring is not round PLAY";
    _x.click(_window, 5, 5);  // the mouse, on a corner where nothing is
    sleepFor(0.5);
    EXPECT_EQ(ringIn(settled(kFrameWidth, kFrameHeight)).pixels, 0) << "the mouse hides the ring";
    EXPECT_EQ(analytics("\"GameEvent\""), 0) << "neither a key nor the click started anything";

    // Return presses PLAY; Space jumps; once the first run's tutorial is past, Escape pauses: the
    // pause screen has resume focused.
    ASSERT_TRUE(keysThen({"Return"}, "\"GameEvent\",\"action\":\"start\"")) << _game->output();
    auto resumeFocused = [&] {
        Ring r = ringIn(_x.capture(_window));
        return r.pixels > 300 && std::abs(r.centreY() - fit.windowY(354)) < 4;
    };
    bool paused = false;
    for (int i = 0; i < 20 && !paused; ++i) {
        _x.key("space");
        sleepFor(0.8);
        _x.key("Escape");
        paused = waitUntil(resumeFocused, 1.0);
    }
    ASSERT_TRUE(paused) << "Escape never paused the run";
    // Two rows down is the menu button, back to the title.
    ASSERT_TRUE(keysThen({"Down", "Down", "Return"}, "\"MenuView\",\"action\":\"open\"", 2));

    // Up from PLAY is the shop: the coin shop focuses its close button, and the first pack is below.
    ASSERT_TRUE(keysThen({"Up", "Return"}, "\"PurchaseView\",\"action\":\"open\""));
    ASSERT_TRUE(
        keysThen({"Down", "KP_Enter"}, "\"PurchaseView.Buy\",\"action\":\"click\",\"label\":\"success\""));
    ASSERT_TRUE(keysThen({"Escape"}, "\"PurchaseView\",\"action\":\"close\""));

    // Two rows up from PLAY is the character button; its shop sells ONI, the first for sale, for coins.
    ASSERT_TRUE(keysThen({"Up", "Up", "Return"}, "\"CharacterView\",\"action\":\"open\""));
    ASSERT_TRUE(
        keysThen({"Down", "space"}, "\"CharacterView.Buy\",\"action\":\"success\",\"label\":\"ONI\""));
    ASSERT_TRUE(keysThen({"BackSpace"}, "\"CharacterView\",\"action\":\"close\""));

    // Back on the title, PLAY has the focus again.
    ring = ringIn(settled(kFrameWidth, kFrameHeight));
    EXPECT_NEAR(ring.centreX(), fit.windowX(320), 4) << "the focus is not back on PLAY";
    EXPECT_NEAR(ring.centreY(), fit.windowY(850), 4) << "the focus is not back on PLAY";
    _x.closeWindow(_window);
    EXPECT_EQ(_game->waitForExit(20.0), 0) << _game->output();
    EXPECT_EQ(analytics("\"CharacterView.Buy\",\"action\":\"failed\""), 0);
}

}  // namespace
