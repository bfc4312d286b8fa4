// The real program in a real X server: what its window shows at any size and fullscreen, and
// what real pointer clicks, keys, focus changes and the close button do.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <thread>

#include "desktop/DesktopGame.h"
#include "tests/support/Harness.h"
#include "tests/window/Program.h"
#include "tests/window/XSession.h"

namespace {

namespace fs = std::filesystem;
using xtest::Image;
using xtest::XSession;

constexpr int kFrameWidth = 640, kFrameHeight = 960;
// Centres of the PLAY button (one picture) on the title screen and in the pause menu, frame pixels from the
// top.
constexpr int kTitlePlayY = 850, kPausePlayY = 354, kPlayX = 320;

void sleepFor(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

bool waitUntil(const std::function<bool()>& done, double seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        sleepFor(0.05);
    }
    return true;
}

// Where a frame scaled to fit and centred lands in a window of that size.
struct Fit {
    double scale;
    int x, y, width, height;
    explicit Fit(int windowWidth, int windowHeight) {
        scale = std::min(static_cast<double>(windowWidth) / kFrameWidth,
                         static_cast<double>(windowHeight) / kFrameHeight);
        width = static_cast<int>(std::lround(kFrameWidth * scale));
        height = static_cast<int>(std::lround(kFrameHeight * scale));
        x = (windowWidth - width) / 2;
        y = (windowHeight - height) / 2;
    }
    int windowX(double frameX) const { return x + static_cast<int>(frameX * scale); }
    int windowY(double frameY) const { return y + static_cast<int>(frameY * scale); }
};

double channelDifference(const Image& a, const Image& b) {
    if (a.width != b.width || a.height != b.height || a.rgb.empty()) return 255.0;
    double sum = 0;
    for (std::size_t i = 0; i < a.rgb.size(); ++i) sum += std::abs(int(a.rgb[i]) - int(b.rgb[i]));
    return sum / static_cast<double>(a.rgb.size());
}

// The F12 frame as RGB, and its mean difference from the window inside the fitted box (edges
// left out for the scaling filter's blur); the brightest channel on the bars.
struct Comparison {
    double meanDifference = 255.0;
    int brightestBar = 255;
};

Comparison compare(const Image& window, const std::string& framePng) {
    Comparison result;
    SDL_Surface* loaded = IMG_Load(framePng.c_str());
    if (!loaded) return result;
    SDL_Surface* frame = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    if (!frame || frame->w != kFrameWidth || frame->h != kFrameHeight) {
        SDL_FreeSurface(frame);
        return result;
    }
    Fit fit(window.width, window.height);
    double sum = 0;
    long count = 0;
    result.brightestBar = 0;
    for (int y = 0; y < window.height; ++y)
        for (int x = 0; x < window.width; ++x) {
            const uint8_t* shown = window.at(x, y);
            bool inside = x >= fit.x && x < fit.x + fit.width && y >= fit.y && y < fit.y + fit.height;
            bool nearEdge =
                x < fit.x + 2 || x >= fit.x + fit.width - 2 || y < fit.y + 2 || y >= fit.y + fit.height - 2;
            bool onBar = x < fit.x - 1 || x > fit.x + fit.width || y < fit.y - 1 || y > fit.y + fit.height;
            if (onBar)
                result.brightestBar =
                    std::max({result.brightestBar, int(shown[0]), int(shown[1]), int(shown[2])});
            if (!inside || nearEdge) continue;
            int fx = std::min(kFrameWidth - 1, static_cast<int>((x - fit.x + 0.5) / fit.scale));
            int fy = std::min(kFrameHeight - 1, static_cast<int>((y - fit.y + 0.5) / fit.scale));
            const uint8_t* drawn = static_cast<const uint8_t*>(frame->pixels) + fy * frame->pitch + fx * 3;
            for (int c = 0; c < 3; ++c) sum += std::abs(int(shown[c]) - int(drawn[c]));
            count += 3;
        }
    SDL_FreeSurface(frame);
    result.meanDifference = count ? sum / static_cast<double>(count) : 255.0;
    return result;
}

// Mean colour of a patch left of the PLAY label, centred on frame row centreY.
std::array<double, 3> playPatch(const Image& window, int centreY) {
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

bool similar(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    for (int c = 0; c < 3; ++c)
        if (std::abs(a[c] - b[c]) > 20.0) return false;
    return true;
}

// With ICICLE_WINDOW_SHOTS set to a directory, what the window showed is kept there for a person to look at.
void keepForLooking(const Image& window, const std::string& name) {
    const char* dir = std::getenv("ICICLE_WINDOW_SHOTS");
    if (!dir || window.rgb.empty()) return;
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(window.rgb.data()), window.width,
                                           window.height, 24, window.width * 3, SDL_PIXELFORMAT_RGB24);
    if (s) IMG_SavePNG(s, (std::string(dir) + "/" + name + ".png").c_str());
    SDL_FreeSurface(s);
}

class RealWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!_x.start()) GTEST_SKIP() << "no X server for the window tests: " << _x.why();
        _dir = harness::makeTempDir();
    }
    void TearDown() override {
        _game.reset();
        if (!_dir.empty()) harness::removeTree(_dir);
    }

    // The program's command line in these tests, with more arguments.
    std::vector<std::string> gameArgs(const std::vector<std::string>& more = {}) const {
        std::vector<std::string> args{ICICLE_DESKTOP_EXE, "--mute",       "--seed",           "5",
                                      "--data-dir",       _dir + "/data", "--screenshot-dir", shots()};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }

    // The real program in a window (with more arguments), until its title screen has settled.
    void startGame(const std::vector<std::string>& more = {}) {
        _game = std::make_unique<xtest::Program>(gameArgs(more), _x.display(), _dir + "/output.txt");
        _window = _x.waitForWindow(_game->pid(), 20.0);
        ASSERT_NE(_window, 0u) << "no window appeared\n" << _game->output();
        ASSERT_TRUE(waitUntil([&] { return analytics("\"MenuView\",\"action\":\"open\"") > 0; }, 30.0))
            << "no title screen\n"
            << _game->output();
    }

    std::string shots() const { return _dir + "/shots"; }
    // How many analytics lines hold the text.
    int analytics(const std::string& text) const {
        std::ifstream in(_dir + "/data/analytics.jsonl");
        std::string line;
        int n = 0;
        while (std::getline(in, line)) n += line.find(text) != std::string::npos;
        return n;
    }

    // What the window shows once it is width x height and two looks 0.3 s apart agree.
    Image settled(int width, int height) {
        Image last;
        waitUntil(
            [&] {
                Image now = _x.capture(_window);
                bool same = now.width == width && now.height == height && channelDifference(now, last) < 0.5;
                last = std::move(now);
                if (!same) sleepFor(0.25);
                return same;
            },
            10.0);
        return last;
    }

    // Presses F12 and waits for the screenshot it writes: the program names it once it is saved.
    std::string screenshot() {
        const std::string said = "iciclehopper: screenshot ";
        auto lastShot = [&] {  // the last whole line naming a screenshot
            std::string out = _game->output();
            std::size_t end = out.rfind('\n');
            std::size_t at = end == std::string::npos ? end : out.rfind(said, end);
            return at == std::string::npos
                       ? std::string()
                       : out.substr(at + said.size(), out.find('\n', at) - at - said.size());
        };
        std::string before = lastShot(), found;
        _x.key("F12");
        waitUntil(
            [&] {
                found = lastShot();
                return found != before;
            },
            5.0);
        return found == before ? std::string() : found;
    }

    void expectWholeFrameShown(int width, int height) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Image before = settled(width, height);
        ASSERT_EQ(before.width, width);
        ASSERT_EQ(before.height, height);
        std::string frame = screenshot();
        ASSERT_FALSE(frame.empty()) << "F12 wrote no screenshot\n" << _game->output();
        Image shown = _x.capture(_window);
        bool fullscreen = width == XSession::kScreenWidth && height == XSession::kScreenHeight;
        keepForLooking(shown, (fullscreen ? "fullscreen-" : "window-") + std::to_string(width) + "x" +
                                  std::to_string(height));
        Comparison c = compare(shown, frame);
        EXPECT_LT(c.meanDifference, 6.0) << "the window does not show the frame scaled to fit and centred";
        EXPECT_LE(c.brightestBar, 8) << "the bars are not black";
    }

    XSession _x;
    std::string _dir;
    std::unique_ptr<xtest::Program> _game;
    xtest::WindowId _window = 0;
};

TEST_F(RealWindow, ShowsItsIconAndTheWholeFrameFittedAtAnySizeAndFullscreen) {
    ASSERT_TRUE(_x.startWindowManager()) << _x.why();
    startGame();
    int iconWidth = 0, iconHeight = 0;
    _x.iconSize(_window, &iconWidth, &iconHeight);
    EXPECT_EQ(iconWidth, 256) << "the window shows no icon";
    EXPECT_EQ(iconHeight, 256);
    _x.focus(_window);
    const struct { int width, height; } sizes[] = {{400, 900}, {900, 500}, {1000, 1000}};
    for (const auto& s : sizes) {
        _x.resize(_window, s.width, s.height);
        expectWholeFrameShown(s.width, s.height);
    }
    _x.key("F11");
    expectWholeFrameShown(XSession::kScreenWidth, XSession::kScreenHeight);
    _x.key("F11");
    expectWholeFrameShown(1000, 1000);

    _x.key("Escape");
    EXPECT_TRUE(waitUntil([&] { return analytics("\"AppEndView\",\"action\":\"open\"") == 1; }, 5.0))
        << "Escape on the title does not ask the exit question";
    _x.closeWindow(_window);
    EXPECT_EQ(_game->waitForExit(20.0), 0) << _game->output();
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
    std::array<double, 3> play = playPatch(title, kTitlePlayY);

    _x.click(_window, fit.x / 2, 250);  // the left bar, level with the screen's middle
    _x.click(_window, fit.x + fit.width + fit.x / 2, fit.windowY(kTitlePlayY));  // the right bar, beside PLAY
    sleepFor(1.0);
    EXPECT_EQ(analytics("\"GameEvent\""), 0) << "a click on a bar reached the game";
    EXPECT_LT(channelDifference(_x.capture(_window), title), 0.5) << "a click on a bar changed the screen";

    _x.click(_window, fit.windowX(kPlayX), fit.windowY(kTitlePlayY));
    ASSERT_TRUE(waitUntil([&] { return analytics("\"GameEvent\",\"action\":\"start\"") == 1; }, 5.0))
        << "a click on PLAY where the window shows it did not start a run\n"
        << _game->output();
    sleepFor(1.0);
    EXPECT_FALSE(similar(playPatch(_x.capture(_window), kPausePlayY), play))
        << "a pause menu before any pause";

    _x.unfocus();
    sleepFor(0.5);
    _x.focus(_window);
    EXPECT_TRUE(waitUntil([&] { return similar(playPatch(_x.capture(_window), kPausePlayY), play); }, 5.0))
        << "losing the focus did not bring up the pause menu";

    _x.closeWindow(_window);
    EXPECT_EQ(_game->waitForExit(20.0), 0) << _game->output();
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
        xtest::Program second(gameArgs(), _x.display(), _dir + "/second.txt");
        EXPECT_EQ(second.waitForExit(20.0), desktop::kExitAlreadyRunning) << second.output();
        EXPECT_EQ(second.output(), "iciclehopper: the game is already running on the data directory " + _dir +
                                       "/data/ (one copy at a time)\n");
    }
    // The first copy still answers: PLAY starts a run.
    Fit fit(900, 500);
    _x.click(_window, fit.windowX(kPlayX), fit.windowY(kTitlePlayY));
    EXPECT_TRUE(waitUntil([&] { return analytics("\"GameEvent\",\"action\":\"start\"") == 1; }, 5.0))
        << _game->output();
    _x.closeWindow(_window);
    EXPECT_EQ(_game->waitForExit(20.0), 0) << _game->output();
    // Once it has closed, the folder is free for the next.
    startGame();
    _x.closeWindow(_window);
    EXPECT_EQ(_game->waitForExit(20.0), 0) << _game->output();
}

}  // namespace
