// The window loop in this process, in a window on a private Xvfb: the lifecycle with a small
// application, and the real game played with SDL's virtual gamepad: plugged in after start, and as
// the only way a player has through the menus.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/AppManager.h"
#include "app/LayerController.h"
#include "app/LayerManager.h"
#include "app/NativeStart.h"
#include "data/AppData.h"
#include "data/UserData.h"
#include "desktop/DesktopGame.h"
#include "desktop/InputFunnel.h"
#include "desktop/InputMapper.h"
#include "desktop/Terminal.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/ui/Button.h"
#include "game/GameTiledLayer.h"
#include "game/PlayerNode.h"
#include "tests/support/Harness.h"
#include "tests/window/XSession.h"
#include "ui/MenuLayer.h"

namespace {

namespace fs = std::filesystem;

// Runs the desktop loop to its end inside the test process, then checks what the run left behind.
// Each test gives runDesktopGame the options prepared by SetUp and a factory for the application,
// and the call blocks until the game ends. What happens meanwhile comes from callbacks on the
// Director's scheduler: SquareApp counts frames and queues SDL events, while a Script polls the
// game's state and feeds in taps or virtual gamepad changes. Both finish by calling Director::end,
// which lets the test go on to its assertions.
class WindowLoop : public ::testing::Test {
protected:
    void SetUp() override {
        if (!_x.start()) GTEST_SKIP() << "no X server for the window tests: " << _x.why();
        // SDL finds its X server through this variable, so it has to be set before the loop opens
        // a window; the 1 replaces a value inherited from the person's own desktop.
        setenv("DISPLAY", _x.display().c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        _dir = harness::makeTempDir();
        options.mute = true;
        options.dataDir = _dir + "/data";
        options.screenshotDir = _dir + "/shots";
    }
    void TearDown() override {
        // This also runs after a skipped SetUp, when no directory was made and _dir is still
        // empty.
        if (!_dir.empty()) harness::removeTree(_dir);
    }

    xtest::XSession _x;
    std::string _dir;
    desktop::DesktopOptions options;
};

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
        // The callback captures no this, because the counters and push functions are static. F12
        // at frame 10 and the focus loss at 12 are only queued here, so the end waits until frame
        // 30 to leave the loop time to handle them.
        director->getScheduler()->scheduleUpdate(this, 0, false, [director](float) {
            ++frames;
            if (frames == 10) push(SDL_KEYDOWN, SDLK_F12);
            if (frames == 12) pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
            if (frames == 30) director->end();
        });
        return true;
    }
    void applicationDidEnterBackground() override {
        ++backgrounds;
        // Queued from here and not at a frame number, so that the focus cannot come back before
        // the application has gone to the background.
        pushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    }
    void applicationWillEnterForeground() override { ++foregrounds; }
    ~SquareApp() override {
        // The callback is registered under this object's address, so it has to go with the object;
        // if the Director is already gone there is nothing to remove.
        if (auto* d = engine::Director::getInstanceIfExists()) d->getScheduler()->unscheduleUpdate(this);
    }

    // SDL copies the event into its queue, so the local may go out of scope; the loop handles it
    // when it next polls. Fields not set here are zero, which means no modifier keys.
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
    // Static so that the test can read them after the loop has deleted the application. They start
    // at zero once per process, and a second run would add to them.
    static int launched, frames, backgrounds, foregrounds;
};
int SquareApp::launched = 0, SquareApp::frames = 0, SquareApp::backgrounds = 0, SquareApp::foregrounds = 0;

TEST_F(WindowLoop, RunsTheLifecycleAndSavesF12Screenshots) {
    bool deleted = false;
    // Reports its own deletion through a flag that belongs to the test, since the object itself
    // can no longer be asked.
    struct Tracked : SquareApp {
        bool* flag;
        explicit Tracked(bool* f) : flag(f) {}
        ~Tracked() override { *flag = true; }
    };
    std::ostringstream out;
    desktop::Terminal terminal(out, out, false);
    int status = desktop::runDesktopGame(
        options, [&] { return new Tracked(&deleted); }, terminal);
    EXPECT_EQ(status, 0) << out.str();
    EXPECT_EQ(SquareApp::launched, 1);
    EXPECT_GE(SquareApp::frames, 30);
    EXPECT_EQ(SquareApp::backgrounds, 1);
    EXPECT_EQ(SquareApp::foregrounds, 1);
    EXPECT_TRUE(deleted) << "the application object is deleted at exit";
    EXPECT_EQ(engine::Director::getInstanceIfExists(), nullptr);
    ASSERT_TRUE(fs::exists(options.screenshotDir));
    auto shot = fs::directory_iterator(options.screenshotDir);
    // An empty directory gives the end iterator, which must not be dereferenced below.
    ASSERT_NE(shot, fs::directory_iterator());
    std::string path = shot->path().string();
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_NE(s, nullptr);
    // RGBA32 fixes the byte order in memory as red, green, blue, alpha, so the indices below hold
    // whatever format the PNG was loaded in.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    EXPECT_EQ(rgba->w, 640);
    EXPECT_EQ(rgba->h, 960);
    // The pixel at (320, 480): 480 whole rows, stepped by pitch because rows may be padded, then
    // 320 * 4 = 1280 bytes along the row.
    const Uint8* centre = static_cast<const Uint8*>(rgba->pixels) + 480 * rgba->pitch + 320 * 4;
    EXPECT_EQ(centre[1], 255);  // the green square
    EXPECT_EQ(centre[0], 0);
    SDL_FreeSurface(rgba);
}

// A player's script run once per frame inside the real game: each step waits for its condition,
// then acts; a step that waits too long fails the test and ends the game.
class Script {
public:
    struct Step {
        std::string what;  // what the condition proves
        std::function<bool()> ready;
        std::function<void()> act;
    };
    explicit Script(std::vector<Step> steps) : _steps(std::move(steps)) {}
    ~Script() {
        if (auto* d = engine::Director::getInstanceIfExists()) d->getScheduler()->unscheduleUpdate(this);
    }
    // The scheduler keeps this pointer, so the script must stay in place and outlive the run; the
    // tests hold it as a local declared before runDesktopGame is called.
    void start() {
        engine::Director::getInstance()->getScheduler()->scheduleUpdate(this, 0, false,
                                                                        [this](float) { frame(); });
    }
    const std::string& failure() const { return _failure; }
    bool finished() const { return _next == _steps.size(); }

private:
    void frame() {
        // Guards the index below once all steps are done, and stops the script after a failure. A
        // script with no steps counts as finished at once and never ends the game, so give it at
        // least one.
        if (finished() || !_failure.empty()) return;
        Step& step = _steps[_next];
        if (step.ready()) {
            if (step.act) step.act();
            // The count starts over for each step, so each may wait 900 frames of its own, 15
            // seconds at 60 frames a second. At most one step passes per frame: the next condition
            // is first tried a frame later.
            _waited = 0;
            if (++_next == _steps.size()) engine::Director::getInstance()->end();
        } else if (++_waited > 900) {
            // The step's text becomes the test's failure message, so it should say what the
            // condition was waiting for.
            _failure = "never happened: " + step.what;
            engine::Director::getInstance()->end();
        }
    }
    std::vector<Step> _steps;
    std::size_t _next = 0;
    int _waited = 0;
    std::string _failure;
};

BaseLayer* popup(int type) {
    return LayerManager::getInstance()->getPopupLayer(type);
}

// Null while no game layer is up, so steps can poll it from the title screen on; the cast passes a
// null layer through as null.
PlayerNode* player() {
    auto* world = dynamic_cast<GameTiledLayer*>(popup(LayerController::LAYER_GAME_TILED));
    return world ? world->player : nullptr;
}

// The visible button showing picture (a tap reaches only what is shown).
engine::ui::Button* visibleButton(engine::Node* node, const std::string& picture) {
    // The picture path must match exactly, so a button that changes its picture is found only
    // under the one it shows now.
    return engine::ui::findButton(
        node, [&](const engine::ui::Button& b) { return b.isVisible() && b.getCurrentPicture() == picture; });
}

// A mouse-like tap where the button is drawn, in the frame's view coordinates (y down).
void tap(engine::ui::Button* button) {
    engine::Vec2 world = harness::Harness::screenCentre(button);
    // World y runs up and view y runs down in a frame 960 high: a button at world (320, 110) is
    // tapped at view (320, 850).
    engine::Vec2 view(world.x, 960.f - world.y);
    desktop::InputFunnel::touchDown(desktop::InputMapper::kMouseTouch, view);
    desktop::InputFunnel::touchUp(desktop::InputMapper::kMouseTouch, view);
}

TEST_F(WindowLoop, GamepadPluggedInLateTiltsJumpsGoesBackAndPausesWhenUnplugged) {
    int pad = -1;
    SDL_Joystick* stick = nullptr;
    Uint32 since = 0;
    float startX = 0.f;
    // The gamepad's state is read when the loop polls events, which may be after several steps:
    // waits are in real time, so that the loop sees each press and release.
    auto after = [&since](Uint32 ms) { return [&since, ms] { return SDL_GetTicks() - since >= ms; }; };
    auto button = [&](SDL_GameControllerButton b, bool down) {
        // Taken at each change, so that the next step's after(100) measures how long the button
        // has been held.
        since = SDL_GetTicks();
        SDL_JoystickSetVirtualButton(stick, b, down ? 1 : 0);
    };
    Script script({
        {"the title menu",
         [] { return popup(LayerController::LAYER_MENU) && !popup(LayerController::LAYER_WAITING); },
         [&] {
             // Attaching gives a device index, which detaching needs later; opening it gives the
             // handle that the button and axis calls take. Doing this only once the title is up
             // makes it a pad plugged in after the start.
             pad = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                             SDL_CONTROLLER_BUTTON_MAX, 0);
             stick = SDL_JoystickOpen(pad);
             since = SDL_GetTicks();
         }},
        {"the gamepad plugged in", after(200), [&] { button(SDL_CONTROLLER_BUTTON_B, true); }},
        {"B held", after(100), [&] { button(SDL_CONTROLLER_BUTTON_B, false); }},
        {"B goes back: the exit question",
         [] { return popup(LayerController::LAYER_APP_END_MESSAGE) != nullptr; },
         [] { tap(visibleButton(popup(LayerController::LAYER_APP_END_MESSAGE), "test/ui/no_btn.png")); }},
        {"the exit question answered no", [] { return !popup(LayerController::LAYER_APP_END_MESSAGE); },
         [] { tap(visibleButton(popup(LayerController::LAYER_MENU), "test/ui/btn_pause_play_1.png")); }},
        {"a run", [] { return player() && !AppManager::getInstance()->paused; },
         [&] { button(SDL_CONTROLLER_BUTTON_A, true); }},
        {"A held", after(100), [&] { button(SDL_CONTROLLER_BUTTON_A, false); }},
        {"A jumps", [] { return player()->velocity.y > 0.f; },
         [&] {
             // The position is noted before the stick moves, so the next step measures only the
             // way covered since: more than 40 to the right. 32767 is the axis's right end.
             startX = player()->getPositionX();
             SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
         }},
        {"the stick tilts right", [&] { return player()->getPositionX() > startX + 40.f; },
         [&] {
             // The stick is still held fully right when the pad goes. No later step may use the
             // handle after this.
             SDL_JoystickClose(stick);
             SDL_JoystickDetachVirtual(pad);
         }},
        {"unplugging pauses the run",
         [] { return popup(LayerController::LAYER_MENU) && AppManager::getInstance()->paused; }, nullptr},
    });
    std::ostringstream out;
    desktop::Terminal terminal(out, out, false);
    int status = desktop::runDesktopGame(
        options,
        [&] {
            // Scheduled before the game itself is created, so the first condition has to cope with
            // frames in which no layer exists yet.
            script.start();
            return static_cast<engine::Application*>(nativeStart());
        },
        terminal);
    EXPECT_EQ(status, 0) << out.str();
    EXPECT_EQ(script.failure(), "");
    EXPECT_TRUE(script.finished());
}

UserData* userData() {
    auto* data = dynamic_cast<AppData*>(AppManager::getInstance()->getAppData());
    return data ? data->userData : nullptr;
}

// The title and the pause menu are both this layer, so callers also ask isTitleScreen or
// getMenuType to tell them apart.
MenuLayer* menu() {
    return dynamic_cast<MenuLayer*>(popup(LayerController::LAYER_MENU));
}

TEST_F(WindowLoop, AGamepadAloneStartsARunPausesItShopsAndBuysThroughTheMenusFocus) {
    int pad = -1;
    SDL_Joystick* stick = nullptr;
    Uint32 since = 0;
    // As above: each change of the pad waits in real time for the loop to poll it.
    auto after = [&since](Uint32 ms) { return [&since, ms] { return SDL_GetTicks() - since >= ms; }; };
    auto set = [&](std::function<void()> change) {
        // The change is captured by value because the returned function outlives this call, while
        // since is shared by reference so that all waits measure from the latest change.
        return [&since, change] {
            change();
            since = SDL_GetTicks();
        };
    };
    // A button pressed and let go, once what comes before it is ready.
    auto pressWhen = [&](const std::string& what, std::function<bool()> ready, SDL_GameControllerButton b) {
        // Two steps, press and release. If the last change was at 1000 ms, the press comes at 1150
        // at the earliest and the release at 1250. The stick is captured by reference because it
        // is still null while the steps are being built; the title step opens it.
        return std::vector<Script::Step>{
            {what, [ready, after] { return after(150)() && ready(); },
             set([&stick, b] { SDL_JoystickSetVirtualButton(stick, b, 1); })},
            {what + ": held", after(100), set([&stick, b] { SDL_JoystickSetVirtualButton(stick, b, 0); })}};
    };
    // For moves of the focus, which the script does not read back: only the 150 ms since the last
    // change are waited for.
    auto press = [&](const std::string& what, SDL_GameControllerButton b) {
        return pressWhen(
            what, [] { return true; }, b);
    };
    auto title = [] { return menu() && menu()->isTitleScreen() && !popup(LayerController::LAYER_WAITING); };
    auto running = [] { return player() && !AppManager::getInstance()->paused; };
    // Each text names what holds before its button goes down, so the effect of a press is proved
    // by the condition of a later step.
    std::vector<Script::Step> steps = {
        {"the title menu", title, set([&] {
             pad = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                             SDL_CONTROLLER_BUTTON_MAX, 0);
             stick = SDL_JoystickOpen(pad);
         })},
        {"the gamepad plugged in", after(300), nullptr},
    };
    auto add = [&steps](std::vector<Script::Step> more) {
        steps.insert(steps.end(), more.begin(), more.end());
    };
    add(press("A on the title: PLAY has the focus", SDL_CONTROLLER_BUTTON_A));
    // In the run A is the touch: the first jumps off the floor, the next ends the tutorial's pause
    // at 5 m.
    add(pressWhen("a run, on the floor", running, SDL_CONTROLLER_BUTTON_A));
    // The tutorial's pause and the pause menu both set paused; only the missing menu tells this
    // one apart.
    add(pressWhen(
        "the tutorial's pause at 5 m",
        [] { return player() && !menu() && AppManager::getInstance()->paused; }, SDL_CONTROLLER_BUTTON_A));
    // Running is tested first, so the user data is read only once a run exists.
    add(pressWhen(
        "the tutorial seen", [=] { return running() && userData()->tutorial; }, SDL_CONTROLLER_BUTTON_B));
    // This press already moves from the first entry to restart; the next one reaches the menu
    // button, and A then presses it.
    add(pressWhen(
        "B paused the run", [] { return menu() && menu()->getMenuType() == MenuLayer::MENU_PAUSE; },
        SDL_CONTROLLER_BUTTON_DPAD_DOWN));
    add(press("down to restart", SDL_CONTROLLER_BUTTON_DPAD_DOWN));
    add(press("down to the menu button", SDL_CONTROLLER_BUTTON_A));
    // SDL's vertical axis is negative upwards, so -32767 pushes the stick fully up. The next step
    // centres it again after 100 ms, before A is pressed.
    steps.push_back({"A on the menu button: the title again", [=] { return after(150)() && title(); },
                     set([&] { SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -32767); })});
    steps.push_back({"the stick up", after(100),
                     set([&] { SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, 0); })});
    add(press("the stick moved the focus up to the shop button", SDL_CONTROLLER_BUTTON_A));
    add(pressWhen(
        "the coin shop", [] { return popup(LayerController::LAYER_PURCHASE) != nullptr; },
        SDL_CONTROLLER_BUTTON_DPAD_DOWN));
    add(press("down from its close button to the first pack", SDL_CONTROLLER_BUTTON_A));
    // The total has to be exactly 4000: coins from anywhere else would leave this step waiting
    // until it fails.
    add(pressWhen(
        "the pack bought", [] { return userData()->totalCoin == 4000; }, SDL_CONTROLLER_BUTTON_B));
    steps.push_back({"B closed the shop: back on the title",
                     [=] { return !popup(LayerController::LAYER_PURCHASE) && title(); }, nullptr});
    // The script gets a copy of the steps, but their functions still refer to since and stick,
    // which therefore have to outlive the run.
    Script script(steps);
    std::ostringstream out;
    desktop::Terminal terminal(out, out, false);
    options.sandboxStore = true;
    options.assetDir = ICICLE_ASSET_DIR;  // the buttons need their pictures to have a size to press
    int status = desktop::runDesktopGame(
        options,
        [&] {
            script.start();
            return static_cast<engine::Application*>(nativeStart());
        },
        terminal);
    // Still null when the run ended before the title step opened the pad.
    if (stick) SDL_JoystickClose(stick);
    EXPECT_EQ(status, 0) << out.str();
    EXPECT_EQ(script.failure(), "");
    EXPECT_TRUE(script.finished());
}

}  // namespace
