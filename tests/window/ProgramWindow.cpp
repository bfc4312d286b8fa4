// The window tests' shared fixture and picture arithmetic.
#include "tests/window/ProgramWindow.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "tests/support/Harness.h"

namespace xtest {

// Starts the game as a child process on a test's X display and judges it by the traces it leaves:
// analytics lines, printed output and captured pictures. SetUp brings up the display and a fresh
// directory, then startGame fills _game and _window, which the capture and screenshot calls rely
// on. The program runs on its own clock, so its effects are polled for with waitUntil.
void sleepFor(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// The condition is tried before the clock is read, so it runs at least once even with 0 seconds,
// and once more after the last sleep.
bool waitUntil(const std::function<bool()>& done, double seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        sleepFor(0.05);
    }
    return true;
}

// In a 1280 x 960 frame k is min(2, 1) = 1, so the canvas stays 640 x 960 and x is (1280 - 640) /
// 2 = 320.
Canvas::Canvas(int frameWidth, int frameHeight) {
    double k = std::min(static_cast<double>(frameWidth) / kFrameWidth,
                        static_cast<double>(frameHeight) / kFrameHeight);
    width = static_cast<int>(std::lround(kFrameWidth * k));
    height = static_cast<int>(std::lround(kFrameHeight * k));
    x = (frameWidth - width) / 2;
    y = (frameHeight - height) / 2;
}

Fit::Fit(int windowWidth, int windowHeight, const Canvas& c) : canvas(c) {
    scale =
        std::min(static_cast<double>(windowWidth) / c.width, static_cast<double>(windowHeight) / c.height);
    width = static_cast<int>(std::lround(c.width * scale));
    height = static_cast<int>(std::lround(c.height * scale));
    x = (windowWidth - width) / 2;
    y = (windowHeight - height) / 2;
}

double channelDifference(const Image& a, const Image& b) {
    if (a.width != b.width || a.height != b.height || a.rgb.empty()) return 255.0;
    double sum = 0;
    for (std::size_t i = 0; i < a.rgb.size(); ++i) sum += std::abs(int(a.rgb[i]) - int(b.rgb[i]));
    return sum / static_cast<double>(a.rgb.size());
}

void keepForLooking(const Image& window, const std::string& name) {
    const char* dir = std::getenv("ICICLE_WINDOW_SHOTS");
    if (!dir || window.rgb.empty()) return;
    // The surface borrows the Image's pixels without copying them, and a pitch of width * 3 says
    // that rows are packed with no padding.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(window.rgb.data()), window.width,
                                           window.height, 24, window.width * 3, SDL_PIXELFORMAT_RGB24);
    if (s) IMG_SavePNG(s, (std::string(dir) + "/" + name + ".png").c_str());
    SDL_FreeSurface(s);
}

void ProgramWindow::SetUp() {
    if (!_x.start()) GTEST_SKIP() << "no X server for the window tests: " << _x.why();
    _dir = harness::makeTempDir();
}

void ProgramWindow::TearDown() {
    // The program must end before its directory is removed, since it writes there.
    _game.reset();
    if (!_dir.empty()) harness::removeTree(_dir);
}

std::vector<std::string> ProgramWindow::gameArgs(const std::vector<std::string>& more) const {
    std::vector<std::string> args{ICICLE_DESKTOP_EXE, "--mute",       "--seed",           "5",
                                  "--data-dir",       _dir + "/data", "--screenshot-dir", shots()};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

void ProgramWindow::startGame(const std::vector<std::string>& more) {
    _game = std::make_unique<Program>(gameArgs(more), _x.display(), _dir + "/output.txt");
    _window = _x.waitForWindow(_game->pid(), 20.0);
    ASSERT_NE(_window, 0u) << "no window appeared\n" << _game->output();
    ASSERT_TRUE(waitUntil([&] { return analytics("\"MenuView\",\"action\":\"open\"") > 0; }, 30.0))
        << "no title screen\n"
        << _game->output();
}

// The file is read afresh on each call, so polling sees new lines. A file that does not exist yet
// counts as 0, and a line holding the text twice counts once.
int ProgramWindow::analytics(const std::string& text) const {
    std::ifstream in(_dir + "/data/analytics.jsonl");
    std::string line;
    int n = 0;
    while (std::getline(in, line)) n += line.find(text) != std::string::npos;
    return n;
}

Image ProgramWindow::settled(int width, int height) {
    Image last;
    waitUntil(
        [&] {
            Image now = _x.capture(_window);
            bool same = now.width == width && now.height == height && channelDifference(now, last) < 0.5;
            // Each look is compared with the one just before it. If the picture never rests, the
            // last look is still returned when the wait runs out.
            last = std::move(now);
            if (!same) sleepFor(0.25);
            return same;
        },
        10.0);
    return last;
}

std::string ProgramWindow::screenshot() {
    const std::string said = "iciclehopper: screenshot ";
    auto lastShot = [&] {  // the last whole line naming a screenshot
        std::string out = _game->output();
        std::size_t end = out.rfind('\n');
        // Searching back from the last newline skips a line still being printed. With
        // "iciclehopper: screenshot a.png" as the only line, at is 0 and its newline is at 30, so
        // 30 - 0 - 25 = 5 characters are taken.
        std::size_t at = end == std::string::npos ? end : out.rfind(said, end);
        return at == std::string::npos ? std::string()
                                       : out.substr(at + said.size(), out.find('\n', at) - at - said.size());
    };
    // Read before the key is pressed, so that an earlier screenshot's name is not taken for the
    // new one.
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

}  // namespace xtest
