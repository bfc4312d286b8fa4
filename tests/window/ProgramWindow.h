// What the window tests share: waiting, the fit of the game's picture into a window, and a fixture
// that starts the real program on its own Xvfb and reads what it did from its analytics and output.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/window/Program.h"
#include "tests/window/XSession.h"

namespace xtest {

/// The frame the game lays out for by default, and its canvas.
constexpr int kFrameWidth = 640, kFrameHeight = 960;

void sleepFor(double seconds);
/// Polls done every 50 ms until it holds or seconds pass; whether it held.
bool waitUntil(const std::function<bool()>& done, double seconds);

// Where the game's 640 x 960 canvas lies in a frame of that size: centred, as large as fits.
struct Canvas {
    int x, y, width, height;
    explicit Canvas(int frameWidth = kFrameWidth, int frameHeight = kFrameHeight);
};

// Where the canvas scaled to fit and centred lands in a window of that size.
struct Fit {
    Canvas canvas;
    double scale;
    int x, y, width, height;
    Fit(int windowWidth, int windowHeight, const Canvas& c = Canvas());
    // Window points of frame points (frame pixels from the top left).
    int windowX(double frameX) const { return x + static_cast<int>((frameX - canvas.x) * scale); }
    int windowY(double frameY) const { return y + static_cast<int>((frameY - canvas.y) * scale); }
};

/// The mean difference of two pictures per channel (255 when their sizes differ).
double channelDifference(const Image& a, const Image& b);
/// With ICICLE_WINDOW_SHOTS set to a directory, what the window showed is kept there for a person to look at.
void keepForLooking(const Image& window, const std::string& name);

class ProgramWindow : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The program's command line in these tests, with more arguments.
    std::vector<std::string> gameArgs(const std::vector<std::string>& more = {}) const;
    // The real program in a window (with more arguments), until its title screen has settled.
    void startGame(const std::vector<std::string>& more = {});
    std::string shots() const { return _dir + "/shots"; }
    // How many analytics lines hold the text.
    int analytics(const std::string& text) const;
    // What the window shows once it is width x height and two looks 0.3 s apart agree.
    Image settled(int width, int height);
    // Presses F12 and waits for the screenshot it writes: the program names it once it is saved.
    std::string screenshot();

    XSession _x;
    std::string _dir;
    std::unique_ptr<Program> _game;
    WindowId _window = 0;
};

}  // namespace xtest
