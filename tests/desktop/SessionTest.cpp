// The desktop program end to end: headless runs (exit status, screenshots, output), the command
// line, one copy per data directory, and what a window run does where no display can show it.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "desktop/DesktopGame.h"
#include "tests/desktop/ProgramRun.h"
#include "tests/support/Harness.h"
#include "tests/support/ReferenceImage.h"

namespace {

namespace fs = std::filesystem;

using desktop_test::ProgramRun;
using desktop_test::runProgram;

// A picture that cannot be loaded comes back as Size::ZERO, so a missing or unreadable screenshot
// shows up as a failed size comparison in the caller rather than a crash on a null surface.
engine::Size pictureSize(const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) return engine::Size::ZERO;
    engine::Size size(static_cast<float>(s->w), static_cast<float>(s->h));
    SDL_FreeSurface(s);
    return size;
}

// Gives each test a temporary directory of its own and removes it afterwards. Data directories and
// screenshots are all placed below it, so no test meets the settings, pictures or running copy of
// another.
class DesktopProgram : public ::testing::Test {
protected:
    void SetUp() override { _dir = harness::makeTempDir(); }
    void TearDown() override { harness::removeTree(_dir); }
    std::string _dir;
};

TEST_F(DesktopProgram, HeadlessRunWritesScreenshotsAndExitsCleanly) {
    const struct {
        const char* window;
        engine::Size size;
    } cases[] = {{"", {640, 960}}, {"--window 720x1280", {720, 1280}}, {"--window 768x1024", {768, 1024}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        // The width in the folder name (shots640, shots720, shots768) keeps the cases apart: a
        // picture left by an earlier case can never stand in for one that a later case failed to
        // write.
        std::string shots = _dir + "/shots" + std::to_string(static_cast<int>(c.size.width));
        ProgramRun run =
            runProgram(std::string("--headless --autopilot --seed 7 --frames 300 --screenshot-every 100 ") +
                       c.window + " --screenshot-dir " + shots + " --data-dir " + _dir + "/data");
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find("ran 300 frames headless, 3 screenshots in " + shots), std::string::npos)
            << run.output;
        // With 300 frames and a picture every 100, the last one falls on the final frame, so this
        // also checks that the closing frame is not dropped.
        for (const char* name : {"frame-000100.png", "frame-000200.png", "frame-000300.png"})
            EXPECT_EQ(pictureSize(shots + "/" + name), c.size) << name;
        EXPECT_TRUE(fs::exists(_dir + "/data")) << "the settings directory is the one given";
    }
}

TEST_F(DesktopProgram, HeadlessScreenshotsOfBothRenderersMatch) {
    for (const char* renderer : {"sdl", "gles"}) {
        // Seed and frame count are the same for both renderers, and each has its own data
        // directory, so progress saved by the first run cannot change what the second one draws.
        ProgramRun run = runProgram(
            std::string("--headless --verbose --autopilot --seed 7 --frames 600 --screenshot-every 200 ") +
            "--renderer " + renderer + " --screenshot-dir " + _dir + "/" + renderer + " --data-dir " + _dir +
            "/data-" + renderer);
        ASSERT_EQ(run.status, 0) << renderer << ": " << run.output;
        // Checked in both directions: the line must appear for gles and be absent for sdl.
        // Otherwise a run that used the wrong renderer could end up compared with its own kind and
        // pass.
        EXPECT_EQ(run.output.find("OpenGL ES 2 renderer on ") != std::string::npos,
                  renderer == std::string("gles"))
            << run.output;
    }
    for (const char* name : {"frame-000200.png", "frame-000400.png", "frame-000600.png"}) {
        SCOPED_TRACE(name);
        SDL_Surface* sdl = IMG_Load((_dir + "/sdl/" + name).c_str());
        SDL_Surface* gles = IMG_Load((_dir + "/gles/" + name).c_str());
        ASSERT_TRUE(sdl && gles);
        // Both pictures are brought to one pixel format first, so the comparison does not depend
        // on the format the image loader chose for each file.
        SDL_Surface* a = SDL_ConvertSurfaceFormat(sdl, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_Surface* b = SDL_ConvertSurfaceFormat(gles, SDL_PIXELFORMAT_RGBA32, 0);
        const screenshots::Difference d = screenshots::compare(a, b, screenshots::kChannelTolerance);
        EXPECT_TRUE(d.sameSize);
        EXPECT_LE(d.differing, d.total * screenshots::kMaxDifferingShare);
        // The conversion returns new surfaces, so the two loaded pictures and their two converted
        // copies each need freeing.
        for (SDL_Surface* s : {sdl, gles, a, b}) SDL_FreeSurface(s);
    }
}

TEST_F(DesktopProgram, CommandLineAnswersVersionHelpAndBadInput) {
    ProgramRun version = runProgram("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, std::string("iciclehopper ") + ICICLE_VERSION + "\n");
    ProgramRun run = runProgram("--frames nope");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("bad value for --frames"), std::string::npos);
    EXPECT_NE(run.output.find("Usage: iciclehopper"), std::string::npos);
    for (const char* extra : {"--version --bogus", "--help extra"}) {
        ProgramRun refused = runProgram(extra);
        EXPECT_EQ(refused.status, 2) << extra;
        // Searching backwards from position 0 can only match at the very start, so this is a
        // "begins with" test: the refusal has to be the first thing printed.
        EXPECT_EQ(refused.output.rfind("iciclehopper: ", 0), 0u) << refused.output;
    }
    ProgramRun help = runProgram("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--screenshot-every N"), std::string::npos);
    EXPECT_EQ(help.output.rfind(std::string("IcicleHopper ") + ICICLE_VERSION + "\n", 0), 0u) << help.output;
}

// Starts the program with args in the background, its output dropped.
pid_t startProgram(const std::vector<std::string>& args) {
    std::vector<std::string> all{ICICLE_DESKTOP_EXE};
    all.insert(all.end(), args.begin(), args.end());
    // The pointers refer to the characters held by the strings in all, so that vector must not
    // change once they are collected. The closing null marks the end of the list for execv.
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        if (std::freopen("/dev/null", "w", stdout) && std::freopen("/dev/null", "w", stderr))
            execv(argv[0], argv.data());
        // Reached only when redirecting or execv fails. _exit ends the child without running the
        // exit handlers or flushing the stdio buffers it inherited from the test process.
        _exit(127);
    }
    return pid;
}

// Two copies on one data directory would each save their own idea of the progress over the other's.
TEST_F(DesktopProgram, ASecondCopyOnTheSameDataDirectorySaysSoInOneLineAndExits) {
    const std::string data = _dir + "/data";
    // The frame count is far beyond what the test can wait for, so the first copy holds the
    // directory until it is killed.
    pid_t first = startProgram({"--headless", "--mute", "--frames", "2000000000", "--data-dir", data});
    // This must stay ahead of the kill below: a failed fork returns -1, and kill with -1 signals
    // every process the user may signal.
    ASSERT_GT(first, 0);
    // Its settings file is written once it holds the directory.
    for (int i = 0; i < 400 && !fs::exists(data + "/UserDefault.xml"); ++i) SDL_Delay(25);
    // The wait before this ends after 400 steps of 25 ms, about ten seconds, whether or not the
    // file has appeared.
    ASSERT_TRUE(fs::exists(data + "/UserDefault.xml"));

    ProgramRun second = runProgram("--headless --frames 60 --data-dir " + data);
    EXPECT_EQ(second.status, desktop::kExitAlreadyRunning) << second.output;
    EXPECT_EQ(second.output, "iciclehopper: the game is already running on the data directory " + data +
                                 "/ (one copy at a time)\n");
    EXPECT_EQ(runProgram("--headless --frames 60 --data-dir " + _dir + "/other").status, 0)
        << "another directory is another player's";

    // However the first ends, the directory is free again.
    kill(first, SIGKILL);
    // kill only sends the signal; waiting makes sure the first copy is really gone before the next
    // start. SIGKILL cannot be handled, so the program had no chance to tidy up after itself.
    waitpid(first, nullptr, 0);
    ProgramRun after = runProgram("--headless --frames 60 --data-dir " + data);
    EXPECT_EQ(after.status, 0) << after.output;
}

TEST_F(DesktopProgram, WithoutADisplayAWindowRunSaysSoInOneLineAndFails) {
    // Each prefix also removes SDL_VIDEODRIVER, because a driver inherited from the test's
    // environment could otherwise let the window run succeed without a display.
    const char* cases[] = {
        "env -u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY",          // nothing to show a window on
        "env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY DISPLAY=:8191",       // a display that cannot be opened
        "env -u SDL_VIDEODRIVER -u DISPLAY WAYLAND_DISPLAY=wayland-99",  // nor a Wayland one
    };
    for (const char* environment : cases) {
        SCOPED_TRACE(environment);
        ProgramRun run = runProgram("--data-dir " + _dir + "/data", environment);
        EXPECT_EQ(run.status, desktop::kExitNoDisplay) << run.output;
        // One newline in the whole output means exactly one finished line, which must also point
        // the user to --headless.
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
        EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
    }
}

}  // namespace
