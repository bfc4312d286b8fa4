// The desktop session: SDL start-up, the target (window or offscreen), the game's lifecycle and
// the frame loop. Headless runs use fixed 1/60 s frames so they repeat exactly.
#include "desktop/DesktopGame.h"

#include <SDL.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <ostream>

#include "KZEngine/RandomSeed.h"
#include "desktop/Autopilot.h"
#include "desktop/DesktopPaths.h"
#include "desktop/FeverLog.h"
#include "desktop/InputMapper.h"
#include "desktop/Letterbox.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/render/sdl/SdlOffscreenTarget.h"
#include "engine/render/sdl/SdlWindowTarget.h"
#include "platform/DesktopHost.h"
#include "platform/platformHelper.h"

namespace desktop {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kLongestFrame = 0.25;  // a stall beyond this is not made up

class Session {
public:
    Session(const DesktopOptions& options, std::ostream& out)
        : _o(options), _out(out), _input(options.frameSize) {}
    ~Session() { shutDown(); }
    int run(const AppFactory& createApp);

private:
    bool startSdl();
    void setUpFiles();
    bool makeTarget();
    void startGame(const AppFactory& createApp);
    int headlessLoop();
    int windowLoop();
    void background(bool enter);
    std::string screenshotDir() const;
    bool saveScreenshot(const std::string& name);
    void shutDown();
    void say(const std::string& line) { _out << "iciclehopper: " << line << std::endl; }

    const DesktopOptions& _o;
    std::ostream& _out;
    InputMapper _input;
    std::unique_ptr<engine::SdlTarget> _target;
    engine::SdlWindowTarget* _window = nullptr;
    std::unique_ptr<DesktopHost> _host;
    engine::Application* _app = nullptr;
    std::unique_ptr<Autopilot> _pilot;    // --autopilot: plays in the user's place
    std::unique_ptr<FeverLog> _feverLog;  // --verbose: where each fever starts
    bool _sdlStarted = false;
    bool _inBackground = false;
    bool _down = false;
};

bool Session::startSdl() {
    Uint32 systems = _o.headless ? 0 : SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS;
    if (SDL_Init(systems) != 0) {
        say(std::string("cannot start SDL: ") + SDL_GetError() + " (without a display, use --headless)");
        return false;
    }
    _sdlStarted = true;
    return true;
}

void Session::setUpFiles() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchRoot(assetRoot());
    files->setWritablePath(_o.dataDir.empty() ? files->getWritablePath() : _o.dataDir);
    if (_o.verbose) {
        say("assets from " + files->getSearchRoot());
        say("settings in " + files->getWritablePath());
    }
}

bool Session::makeTarget() {
    if (_o.headless) {
        _target = engine::SdlOffscreenTarget::create(_o.frameSize);
    } else {
        SDL_Rect usable{0, 0, 0, 0};
        engine::Size screen;
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
            screen = engine::Size(static_cast<float>(usable.w), static_cast<float>(usable.h));
        engine::SdlWindowTarget::Options w;
        w.title = "IcicleHopper";
        w.frameSize = _o.frameSize;
        w.windowSize = defaultWindowSize(_o.frameSize, screen);
        w.fullscreen = _o.fullscreen;
        auto window = engine::SdlWindowTarget::create(w);
        _window = window.get();
        _target = std::move(window);
        if (_window && _o.verbose)
            say(_window->isAccelerated() ? "accelerated renderer" : "software renderer");
    }
    if (!_target) {
        say(std::string("cannot make the drawing target: ") + SDL_GetError());
        return false;
    }
    return true;
}

void Session::startGame(const AppFactory& createApp) {
    engine::Director* director = engine::Director::getInstance();
    engine::GLView::setDefaultFrameSize(_o.frameSize);
    director->setOpenGLView(engine::GLView::createWithFrameSize("IcicleHopper", _o.frameSize));
    director->setRenderer(&_target->renderer());
    if (!_o.mute && !_o.headless) engine::SdlAudioBackend::install();
    _host = std::make_unique<DesktopHost>(_o.sandboxStore);
    platformHelper::setHost(_host.get());
    _app = createApp();
    if (_o.autopilot) _pilot = std::make_unique<Autopilot>();
}

int Session::run(const AppFactory& createApp) {
    if (_o.seeded) kzSeedRandomSources(_o.seed);
    if (!startSdl()) return 1;
    setUpFiles();
    if (!makeTarget()) return 1;
    startGame(createApp);
    if (!_app || !_app->applicationDidFinishLaunching()) {
        say("the game did not start");
        return 1;
    }
    if (_o.verbose) _feverLog = std::make_unique<FeverLog>([this](const std::string& line) { say(line); });
    return _o.headless ? headlessLoop() : windowLoop();
}

std::string Session::screenshotDir() const {
    if (!_o.screenshotDir.empty()) return _o.screenshotDir;
    return engine::FileUtils::getInstance()->getWritablePath() + "screenshots";
}

bool Session::saveScreenshot(const std::string& name) {
    std::error_code ignored;
    std::filesystem::create_directories(screenshotDir(), ignored);
    std::string path = screenshotDir() + "/" + name;
    bool saved = _target->savePNG(path);
    if (saved && (_o.verbose || !_o.headless)) say("screenshot " + path);
    return saved;
}

int Session::headlessLoop() {
    engine::Director* director = engine::Director::getInstance();
    int frame = 0, shots = 0, failed = 0;
    while (frame < _o.frames && !director->isEnded()) {
        if (_pilot) _pilot->update(kFrameSeconds, _input.tilt());
        _input.update(kFrameSeconds);
        // Nobody watches a headless run: only the frames that become screenshots are drawn,
        // unless every frame is asked for (to time the drawing as a window would pay it).
        bool capture = _o.screenshotEvery > 0 && (frame + 1) % _o.screenshotEvery == 0;
        director->step();
        if (capture || _o.drawEveryFrame) director->drawScene();
        ++frame;
        if (capture) {
            char name[32];
            std::snprintf(name, sizeof name, "frame-%06d.png", frame);
            if (saveScreenshot(name))
                ++shots;
            else
                ++failed;
        }
    }
    std::string summary = "ran " + std::to_string(frame) + " frames headless";
    if (_o.screenshotEvery > 0)
        summary += ", " + std::to_string(shots) + " screenshots in " + screenshotDir();
    say(summary);
    return failed == 0 ? 0 : 1;
}

void Session::background(bool enter) {
    if (enter == _inBackground) return;
    _inBackground = enter;
    if (enter)
        _app->applicationDidEnterBackground();
    else
        _app->applicationWillEnterForeground();
}

int Session::windowLoop() {
    engine::Director* director = engine::Director::getInstance();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    bool running = true;
    while (running && !director->isEnded()) {
        Letterbox mouseBox = Letterbox::fit(_o.frameSize, _window->windowSize());
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (_input.handle(e, mouseBox)) {
                case InputMapper::Request::QUIT:
                    running = false;
                    break;
                case InputMapper::Request::TOGGLE_FULLSCREEN:
                    _window->setFullscreen(!_window->isFullscreen());
                    break;
                case InputMapper::Request::SCREENSHOT: {
                    char name[64];
                    std::time_t now = std::time(nullptr);
                    std::strftime(name, sizeof name, "iciclehopper-%Y%m%d-%H%M%S.png", std::localtime(&now));
                    saveScreenshot(name);
                    break;
                }
                case InputMapper::Request::BACKGROUND:
                    background(true);
                    break;
                case InputMapper::Request::FOREGROUND:
                    background(false);
                    break;
                case InputMapper::Request::NONE:
                    break;
            }
        }
        Uint64 now = SDL_GetPerformanceCounter();
        double dt = std::min(kLongestFrame, static_cast<double>(now - last) / frequency);
        last = now;
        if (_pilot) _pilot->update(dt, _input.tilt());
        _input.update(dt);
        director->mainLoop(dt);
        Letterbox drawBox = Letterbox::fit(_o.frameSize, _window->outputSize());
        engine::Size shown = drawBox.shown();
        SDL_Rect dst{static_cast<int>(drawBox.x), static_cast<int>(drawBox.y),
                     static_cast<int>(shown.width + 0.5f), static_cast<int>(shown.height + 0.5f)};
        _window->present(dst);
        // Without vertical sync the loop would spin; it sleeps to the next 1/60 s instead.
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
        if (_inBackground)
            SDL_WaitEventTimeout(nullptr, 100);
        else if (spent < kFrameSeconds - 0.002)
            SDL_Delay(static_cast<Uint32>((kFrameSeconds - spent) * 1000.0));
    }
    return 0;
}

void Session::shutDown() {
    if (_down) return;
    _down = true;
    _feverLog.reset();
    delete _app;  // the game's own teardown
    _app = nullptr;
    platformHelper::setHost(nullptr);
    _host.reset();
    engine::Director::destroyInstance();
    engine::AudioEngine::end();
    _target.reset();
    _window = nullptr;
    if (_sdlStarted) SDL_Quit();
}

}  // namespace

int runDesktopGame(const DesktopOptions& options, const AppFactory& createApp, std::ostream& out) {
    Session session(options, out);
    return session.run(createApp);
}

}  // namespace desktop
