// The real program in a real X server: what its window shows at any size and fullscreen, and
// what real pointer clicks, keys, focus changes and the close button do.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "desktop/DesktopGame.h"
#include "tests/support/Harness.h"
#include "tests/window/ProgramWindow.h"

namespace {

using namespace xtest;

// Centres of the PLAY button (one picture) on the title screen and in the pause menu, frame pixels from the
// top.
constexpr int kTitlePlayY = 850, kPausePlayY = 354, kPlayX = 320;

// Starts at the worst values, 255 for both fields, which fail the limits of 6.0 and 8 in
// expectWholeFrameShown. A frame that cannot be loaded, or has the wrong size, therefore fails the
// test instead of passing as a perfect match.
struct Comparison {
    double meanDifference = 255.0;
    int brightestBar = 255;
};

// Walks the window's pixels and sorts them by place: pixels well inside the fitted picture are
// compared with the frame pixel they should show, pixels on the bars add to brightestBar, and a
// thin rim between the two counts for neither.
Comparison compare(const Image& window, const std::string& framePng, int frameWidth, int frameHeight) {
    Comparison result;
    SDL_Surface* loaded = IMG_Load(framePng.c_str());
    if (!loaded) return result;
    // The conversion gives three bytes per pixel in R, G, B order, the layout of Image, so both
    // sides can be compared channel by channel.
    SDL_Surface* frame = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    // A frame of another size would make the coordinates below meaningless or run past its pixels.
    // SDL_FreeSurface accepts null, so one branch serves both failures.
    if (!frame || frame->w != frameWidth || frame->h != frameHeight) {
        SDL_FreeSurface(frame);
        return result;
    }
    // The canvas passed here is the game's picture within a frame of this size. Fit places that
    // canvas in the window, so bars belonging to the frame itself are left out of the comparison.
    Fit fit(window.width, window.height, Canvas(frameWidth, frameHeight));
    double sum = 0;
    long count = 0;
    // Lowered from the failing 255 to 0 only now, because the loop keeps a running maximum.
    result.brightestBar = 0;
    for (int y = 0; y < window.height; ++y)
        for (int x = 0; x < window.width; ++x) {
            const uint8_t* shown = window.at(x, y);
            bool inside = x >= fit.x && x < fit.x + fit.width && y >= fit.y && y < fit.y + fit.height;
            // Scaling blends colours at the picture's border, so a rim is skipped. With a picture
            // from x = 100 and 400 wide, bars count up to 98 and from 501, and colours are
            // compared from 102 to 497.
            bool nearEdge =
                x < fit.x + 2 || x >= fit.x + fit.width - 2 || y < fit.y + 2 || y >= fit.y + fit.height - 2;
            bool onBar = x < fit.x - 1 || x > fit.x + fit.width || y < fit.y - 1 || y > fit.y + fit.height;
            if (onBar)
                result.brightestBar =
                    std::max({result.brightestBar, int(shown[0]), int(shown[1]), int(shown[2])});
            if (!inside || nearEdge) continue;
            // Maps the centre of the window pixel back to a canvas column. At scale 0.5, the pixel
            // 10 to the right of fit.x gives 10.5 / 0.5 = 21. The min keeps rounding at the far
            // edge within the last column, and canvas.x skips the frame's own side bar.
            int fx = fit.canvas.x +
                     std::min(fit.canvas.width - 1, static_cast<int>((x - fit.x + 0.5) / fit.scale));
            int fy = fit.canvas.y +
                     std::min(fit.canvas.height - 1, static_cast<int>((y - fit.y + 0.5) / fit.scale));
            // Rows are stepped by pitch and not by width * 3, because SDL may pad the end of a
            // row.
            const uint8_t* drawn = static_cast<const uint8_t*>(frame->pixels) + fy * frame->pitch + fx * 3;
            for (int c = 0; c < 3; ++c) sum += std::abs(int(shown[c]) - int(drawn[c]));
            count += 3;
        }
    SDL_FreeSurface(frame);
    // With no pixel compared, the mean stays at the failing 255 and there is no division by zero.
    result.meanDifference = count ? sum / static_cast<double>(count) : 255.0;
    return result;
}

// Mean colour of a patch left of the PLAY label, centred on frame row centreY.
std::array<double, 3> playPatch(const Image& window, int centreY) {
    // Averages 11 x 11 points, 3 frame pixels apart. They are chosen in frame coordinates and
    // converted by Fit, so patches taken at different window sizes or button rows cover the same
    // part of the button.
    Fit fit(window.width, window.height);
    std::array<double, 3> mean{0, 0, 0};
    int n = 0;
    for (int fy = centreY - 15; fy <= centreY + 15; fy += 3)
        for (int fx = kPlayX - 100; fx <= kPlayX - 70; fx += 3) {
            const uint8_t* p = window.at(fit.windowX(fx), fit.windowY(fy));
            for (int c = 0; c < 3; ++c) mean[c] += p[c];
            ++n;
        }
    for (double& m : mean) m /= n;
    return mean;
}

// Compares channel by channel, so one channel more than 20 apart is enough to tell two patches
// apart. A difference of exactly 20 still counts as similar.
bool similar(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    for (int c = 0; c < 3; ++c)
        if (std::abs(a[c] - b[c]) > 20.0) return false;
    return true;
}

class RealWindow : public ProgramWindow {
protected:
    // That the window of that size shows the game's canvas of a frame of that size, as large as fits.
    void expectWholeFrameShown(int width, int height, int frameWidth = kFrameWidth,
                               int frameHeight = kFrameHeight) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Image before = settled(width, height);
        // A fatal failure here returns from this helper only; the calling test carries on with its
        // next step.
        ASSERT_EQ(before.width, width);
        ASSERT_EQ(before.height, height);
        // The reference is written by the program under test, so this checks how its frame reaches
        // the window, not whether the frame itself is drawn correctly.
        std::string frame = screenshot();
        ASSERT_FALSE(frame.empty()) << "F12 wrote no screenshot\n" << _game->output();
        // Captured after the screenshot is written, so the two pictures are moments apart and the
        // scene has to be nearly still between them.
        Image shown = _x.capture(_window);
        // Fullscreen is told by size alone and affects nothing but the name of the kept picture.
        bool fullscreen = width == XSession::kScreenWidth && height == XSession::kScreenHeight;
        keepForLooking(shown, (fullscreen ? "fullscreen-" : "window-") + std::to_string(width) + "x" +
                                  std::to_string(height));
        Comparison c = compare(shown, frame, frameWidth, frameHeight);
        EXPECT_LT(c.meanDifference, 6.0)
            << "the window does not show the game's picture scaled to fit and centred";
        EXPECT_LE(c.brightestBar, 8) << "the bars are not black";
    }
};

TEST_F(RealWindow, ShowsItsIconAndTheWholeFrameFittedAtAnySizeAndFullscreen) {
    ASSERT_TRUE(_x.startWindowManager()) << _x.why();
    startGame();
    int iconWidth = 0, iconHeight = 0;
    _x.iconSize(_window, &iconWidth, &iconHeight);
    EXPECT_EQ(iconWidth, 256) << "the window shows no icon";
    EXPECT_EQ(iconHeight, 256);
    _x.focus(_window);
    // One tall, one wide and one square window. The last size, 1000 x 1000, is also what the
    // window must return to after fullscreen.
    const struct { int width, height; } sizes[] = {{400, 900}, {900, 500}, {1000, 1000}};
    for (const auto& s : sizes) {
        _x.resize(_window, s.width, s.height);
        expectWholeFrameShown(s.width, s.height);
    }
    _x.key("F11");
    expectWholeFrameShown(XSession::kScreenWidth, XSession::kScreenHeight);
    _x.key("F11");
    // The second F11 has to restore the size from before fullscreen, with the picture fitted to it
    // again.
    expectWholeFrameShown(1000, 1000);

    _x.key("Escape");
    EXPECT_TRUE(waitUntil([&] { return analytics("\"AppEndView\",\"action\":\"open\"") == 1; }, 5.0))
        << "Escape on the title does not ask the exit question";
    // The close request arrives while the exit question is open and must still end the program
    // normally, with status 0 within 20 seconds.
    _x.closeWindow(_window);
    EXPECT_EQ(_game->waitForExit(20.0), 0) << _game->output();
}

TEST_F(RealWindow, AFrameOfAnotherShapeShowsTheGamesPictureAsLargeAsFitsAfterEveryResize) {
    ASSERT_TRUE(_x.startWindowManager()) << _x.why();
    for (const char* renderer : {"sdl", "gles"}) {
        SCOPED_TRACE(renderer);
        // The frame keeps its own bars above and below the canvas; the window leaves them out.
        startGame({"--window", "480x800", "--renderer", renderer});
        _x.focus(_window);
        // The frame size is passed along because compare rejects a screenshot that is not 480 x
        // 800; the default size would fail here.
        expectWholeFrameShown(480, 800, 480, 800);
        _x.resize(_window, 1000, 600);
        expectWholeFrameShown(1000, 600, 480, 800);
        _x.key("F11");
        expectWholeFrameShown(XSession::kScreenWidth, XSession::kScreenHeight, 480, 800);
        _x.closeWindow(_window);
        EXPECT_EQ(_game->waitForExit(20.0), 0) << _game->output();
        // Removed once the program has exited, so the second renderer starts without data saved by
        // the first.
        harness::removeTree(_dir + "/data");
    }
}

TEST_F(RealWindow, TheOpenGlEs2RendererShowsTheWholeFrameToo) {
    startGame({"--renderer", "gles"});  // an SDL ES 2 context on the X server's GL (llvmpipe here)
    _x.resize(_window, 400, 900);
    expectWholeFrameShown(400, 900);
    _x.closeWindow(_window);
    EXPECT_EQ(_game->waitForExit(20.0), 0) << _game->output();
}

TEST_F(RealWindow, ClicksHitWhatTheWindowShowsFocusLossPausesAndClosingSavesAndExits) {
    startGame();  // no window manager: the window is sized and focused directly
    _x.focus(_window);
    _x.resize(_window, 900, 500);
    Fit fit(900, 500);
    Image title = settled(900, 500);
    // The colour of PLAY on the title is kept as the reference for recognising the same button in
    // the pause menu further down.
    std::array<double, 3> play = playPatch(title, kTitlePlayY);

    _x.click(_window, fit.x / 2, 250);  // the left bar, level with the screen's middle
    _x.click(_window, fit.x + fit.width + fit.x / 2, fit.windowY(kTitlePlayY));  // the right bar, beside PLAY
    // That nothing happens cannot be polled for, so the test gives a wrongly accepted click a full
    // second to show itself.
    sleepFor(1.0);
    EXPECT_EQ(analytics("\"GameEvent\""), 0) << "a click on a bar reached the game";
    EXPECT_LT(channelDifference(_x.capture(_window), title), 0.5) << "a click on a bar changed the screen";

    _x.click(_window, fit.windowX(kPlayX), fit.windowY(kTitlePlayY));
    // Fatal on failure, because the pause checks below need a run in progress.
    ASSERT_TRUE(waitUntil([&] { return analytics("\"GameEvent\",\"action\":\"start\"") == 1; }, 5.0))
        << "a click on PLAY where the window shows it did not start a run\n"
        << _game->output();
    sleepFor(1.0);
    // Shows that the patch at the pause menu's row does not already look like PLAY during play.
    // Without this, the match after the focus loss would prove nothing.
    EXPECT_FALSE(similar(playPatch(_x.capture(_window), kPausePlayY), play))
        << "a pause menu before any pause";

    // The focus is given back before looking, so the pause menu has to stay up after the window is
    // active again. The half second between leaves the program time to notice the loss.
    _x.unfocus();
    sleepFor(0.5);
    _x.focus(_window);
    EXPECT_TRUE(waitUntil([&] { return similar(playPatch(_x.capture(_window), kPausePlayY), play); }, 5.0))
        << "losing the focus did not bring up the pause menu";

    _x.closeWindow(_window);
    EXPECT_EQ(_game->waitForExit(20.0), 0) << _game->output();
    // Read after the exit, when the program has finished writing. A missing file leaves the text
    // empty, so it fails the search below as well.
    std::ifstream settings(_dir + "/data/UserDefault.xml");
    std::stringstream text;
    text << settings.rdbuf();
    EXPECT_NE(text.str().find("KEY_0"), std::string::npos) << "no saved state after closing";
}

TEST_F(RealWindow, ASecondCopyOnTheSameDataFolderSaysSoAndTheFirstPlaysOn) {
    startGame();
    _x.focus(_window);
    _x.resize(_window, 900, 500);
    settled(900, 500);
    {
        // Gets the same arguments, and so the same data folder, as the running game. Its output
        // goes to a file of its own, which keeps the two programs' messages apart.
        xtest::Program second(gameArgs(), _x.display(), _dir + "/second.txt");
        EXPECT_EQ(second.waitForExit(20.0), desktop::kExitAlreadyRunning) << second.output();
        // The whole output is compared, so any further line from the second copy fails the test
        // too.
        EXPECT_EQ(second.output(), "iciclehopper: the game is already running on the data directory " + _dir +
                                       "/data/ (one copy at a time)\n");
    }
    // The first copy still answers: PLAY starts a run.
    Fit fit(900, 500);
    _x.click(_window, fit.windowX(kPlayX), fit.windowY(kTitlePlayY));
    EXPECT_TRUE(waitUntil([&] { return analytics("\"GameEvent\",\"action\":\"start\"") == 1; }, 5.0))
        << _game->output();
    _x.closeWindow(_window);
    // The exit must be complete before the next start, since a copy still running on the folder
    // would turn the new one away.
    EXPECT_EQ(_game->waitForExit(20.0), 0) << _game->output();
    // Once it has closed, the folder is free for the next.
    startGame();
    _x.closeWindow(_window);
    EXPECT_EQ(_game->waitForExit(20.0), 0) << _game->output();
}

}  // namespace
