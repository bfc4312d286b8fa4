// The desktop session end to end: the real program headless (exit status, screenshots, output),
// and the window loop on SDL's offscreen video driver with a small application of its own.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "desktop/DesktopGame.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/desktop/ProgramRun.h"
#include "tests/support/Harness.h"

namespace {

namespace fs = std::filesystem;

using desktop_test::ProgramRun;
using desktop_test::runProgram;

engine::Size pictureSize(const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) return engine::Size::ZERO;
    engine::Size size(static_cast<float>(s->w), static_cast<float>(s->h));
    SDL_FreeSurface(s);
    return size;
}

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
        std::string shots = _dir + "/shots" + std::to_string(static_cast<int>(c.size.width));
        ProgramRun run =
            runProgram(std::string("--headless --autopilot --seed 7 --frames 300 --screenshot-every 100 ") +
                       c.window + " --screenshot-dir " + shots + " --data-dir " + _dir + "/data");
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find("ran 300 frames headless, 3 screenshots in " + shots), std::string::npos)
            << run.output;
        for (const char* name : {"frame-000100.png", "frame-000200.png", "frame-000300.png"})
            EXPECT_EQ(pictureSize(shots + "/" + name), c.size) << name;
        EXPECT_TRUE(fs::exists(_dir + "/data")) << "the settings directory is the one given";
    }
}

TEST_F(DesktopProgram, BadCommandLineExitsWithUsage) {
    ProgramRun run = runProgram("--frames nope");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("bad value for --frames"), std::string::npos);
    EXPECT_NE(run.output.find("Usage: iciclehopper"), std::string::npos);
    ProgramRun help = runProgram("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--screenshot-every N"), std::string::npos);
}

// A small game: one green square; it presses F12 at frame 10, loses and regains focus, and ends.
class SquareApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        ++launched;
        engine::Scene* scene = engine::Scene::create();
        engine::Sprite* square = engine::Sprite::create();
        square->setTextureRect(engine::Rect(0, 0, 100, 100));
        square->setColor(engine::Color3B(0, 255, 0));
        square->setPosition(320, 480);
        scene->addChild(square);
        engine::Director* director = engine::Director::getInstance();
        director->runWithScene(scene);
        director->getScheduler()->scheduleUpdate(this, 0, false, [this, director](float) {
            ++frames;
            if (frames == 10) push(SDL_KEYDOWN, SDLK_F12);
            if (frames == 12) pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
            if (frames == 30) director->end();
        });
        return true;
    }
    void applicationDidEnterBackground() override {
        ++backgrounds;
        pushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    }
    void applicationWillEnterForeground() override { ++foregrounds; }
    ~SquareApp() override {
        if (auto* d = engine::Director::getInstanceIfExists()) d->getScheduler()->unscheduleUpdate(this);
    }

    static void push(Uint32 type, SDL_Keycode sym) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        SDL_PushEvent(&e);
    }
    static void pushWindow(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        SDL_PushEvent(&e);
    }
    static int launched, frames, backgrounds, foregrounds;
};
int SquareApp::launched = 0, SquareApp::frames = 0, SquareApp::backgrounds = 0, SquareApp::foregrounds = 0;

TEST_F(DesktopProgram, WindowLoopRunsTheLifecycleAndSavesF12Screenshots) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    desktop::DesktopOptions options;
    options.mute = true;
    options.dataDir = _dir + "/data";
    options.screenshotDir = _dir + "/shots";
    bool deleted = false;
    struct Tracked : SquareApp {
        bool* flag;
        explicit Tracked(bool* f) : flag(f) {}
        ~Tracked() override { *flag = true; }
    };
    std::ostringstream out;
    int status = desktop::runDesktopGame(
        options, [&] { return new Tracked(&deleted); }, out);
    unsetenv("SDL_VIDEODRIVER");
    EXPECT_EQ(status, 0) << out.str();
    EXPECT_EQ(SquareApp::launched, 1);
    EXPECT_GE(SquareApp::frames, 30);
    EXPECT_EQ(SquareApp::backgrounds, 1);
    EXPECT_EQ(SquareApp::foregrounds, 1);
    EXPECT_TRUE(deleted) << "the application object is deleted at exit";
    EXPECT_EQ(engine::Director::getInstanceIfExists(), nullptr);
    ASSERT_TRUE(fs::exists(options.screenshotDir));
    auto shot = fs::directory_iterator(options.screenshotDir);
    ASSERT_NE(shot, fs::directory_iterator());
    std::string path = shot->path().string();
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_NE(s, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    EXPECT_EQ(rgba->w, 640);
    EXPECT_EQ(rgba->h, 960);
    const Uint8* centre = static_cast<const Uint8*>(rgba->pixels) + 480 * rgba->pitch + 320 * 4;
    EXPECT_EQ(centre[1], 255);  // the green square
    EXPECT_EQ(centre[0], 0);
    SDL_FreeSurface(rgba);
}

}  // namespace
