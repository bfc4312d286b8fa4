// The desktop session: SDL start-up, the target (window or offscreen), the game's lifecycle and
// the frame loop. Both loops take the director's fixed steps, whose hooks hand the game its inputs
// between steps, so a run repeats exactly, and is recorded so it can be replayed.
#include "desktop/DesktopGame.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <random>

#include "KZEngine/RandomSeed.h"
#include "desktop/DataFolderLock.h"
#include "desktop/DesktopHost.h"
#include "desktop/DesktopPaths.h"
#include "desktop/FocusRing.h"
#include "desktop/InputFunnel.h"
#include "desktop/InputMapper.h"
#include "desktop/Letterbox.h"
#include "desktop/QuietStart.h"
#include "desktop/Recording.h"
#include "desktop/Terminal.h"
#include "desktop/pilot/Autopilot.h"
#include "desktop/pilot/FeverLog.h"
#include "desktop/pilot/RunObserver.h"
#include "desktop/pilot/StateDigest.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/core/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/TextureCache.h"
#include "engine/render/desktop/GlesHeadlessTarget.h"
#include "engine/render/desktop/SdlOffscreenTarget.h"
#include "engine/render/desktop/WindowTarget.h"
#include "engine/render/egl/EglContext.h"
#include "platform/platformHelper.h"

namespace desktop {

namespace {

constexpr int kHeadlessFrames = 600;
const char* const kLastRunFile = "last-run.replay";
const char* const kIconPicture = "icon/iciclehopper.png";

class Session {
public:
    Session(const DesktopOptions& options, Terminal& terminal)
        : _o(options), _terminal(terminal), _input(options.frameSize) {}
    ~Session() { shutDown(); }
    int run(const AppFactory& createApp);

private:
    bool startSdl();
    bool noDisplay(const std::string& why);
    bool loadReplay();
    bool setUpFiles();
    bool takeDataFolder(const std::string& folder);
    void startRecording();
    void checkRecording();
    bool makeTarget();
    void startGame(const AppFactory& createApp);
    bool beforeStep();
    void afterStep();
    void hostAnswered(const DesktopHost::Answer& answer);
    // Whether the run has taken all its steps: the recording's, or the loop's limit (0: none).
    bool stepsDone() const {
        return _replay ? _step >= _recording.steps : _stepLimit > 0 && _step >= _stepLimit;
    }
    int finish(int status);
    int headlessLoop();
    int windowLoop();
    Letterbox windowBox() const;
    bool handleRequest(InputMapper::Request request);  // false: the window is to close
    void present();
    void background(bool enter);
    std::string screenshotDir() const;
    bool saveScreenshot(const std::string& name);
    void shutDown();
    void say(const std::string& line) { _terminal.say(line); }

    DesktopOptions _o;
    Terminal& _terminal;
    DataFolderLock _folderLock;  // held until the session is gone, its last save included
    InputMapper _input;
    std::unique_ptr<engine::DesktopTarget> _target;
    engine::WindowTarget* _window = nullptr;
    std::unique_ptr<DesktopHost> _host;
    engine::Application* _app = nullptr;
    std::unique_ptr<Autopilot> _pilot;       // --autopilot: plays in the user's place
    std::unique_ptr<FeverLog> _feverLog;     // --verbose: where each fever starts
    std::unique_ptr<RunObserver> _observer;  // --verbose: what the runs did, reported at the end
    bool _sdlStarted = false;
    bool _inBackground = false;
    bool _down = false;
    // the run as steps, its recording, or the recording it replays
    uint64_t _step = 0;
    uint64_t _stepLimit = 0;  // the steps the loop takes (0: until the game or the window ends)
    RecordingWriter _writer;
    bool _writeFailureSaid = false;
    bool _replay = false;
    Recording _recording;
    std::size_t _nextEvent = 0;
    std::size_t _nextHostAnswer = 0;  // the recorded answers the replayed host is checked against
    std::string _diverged;
    std::string _replayDir;  // the replay's own data directory, removed at the end
    int _status = 1;         // the exit status when start-up fails
};

bool Session::startSdl() {
    Uint32 systems = _o.headless ? 0 : SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS;
    int started = -1;
    runQuietly([&] { started = SDL_Init(systems); }, _terminal);
    if (started != 0) {
        if (!_o.headless) return noDisplay(SDL_GetError());
        say(std::string("cannot start SDL: ") + SDL_GetError());
        return false;
    }
    _sdlStarted = true;
    if (_o.headless) return true;
    // Where no real display answers, SDL falls back to drivers whose windows nobody can see;
    // only one asked for by name (SDL_VIDEODRIVER, as tests and timings do) is taken.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if ((driver != "offscreen" && driver != "dummy") || (asked && driver == asked)) return true;
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    std::string tried;
    if (x && *x) tried += std::string("DISPLAY=") + x + " ";
    if (wayland && *wayland) tried += std::string("WAYLAND_DISPLAY=") + wayland + " ";
    return noDisplay(
        (tried.empty() ? "neither DISPLAY nor WAYLAND_DISPLAY is set, " : tried + "does not answer, ") +
        "SDL's video driver is " + driver);
}

bool Session::noDisplay(const std::string& why) {
    say("no display to open a window on (" + why + "); use --headless to play without one");
    _status = kExitNoDisplay;
    return false;
}

// A replay takes the recorded start and plays in a data directory of its own, made from the
// recorded settings, so it neither depends on nor changes the player's progress.
bool Session::loadReplay() {
    std::string error;
    if (!readRecording(_o.replayPath, &_recording, &error)) {
        say(error);
        return false;
    }
    _replay = true;
    _o.seeded = true;
    _o.seed = _recording.seed;
    _o.frameSize = _recording.frameSize;
    _o.sandboxStore = _recording.sandboxStore;
    _o.autopilot = false;
    // Its screenshots are the user's: they go where the user's go, not into the replay's folder.
    if (_o.screenshotDir.empty())
        _o.screenshotDir =
            (_o.dataDir.empty() ? engine::FileUtils::getInstance()->getWritablePath() : _o.dataDir + "/") +
            "screenshots";
    std::error_code failed;
    std::string pattern =
        (std::filesystem::temp_directory_path(failed) / "iciclehopper-replay-XXXXXX").string();
    if (failed || !mkdtemp(pattern.data())) {
        say("cannot make a data directory for the replay");
        return false;
    }
    _replayDir = pattern;
    _o.dataDir = _replayDir + "/";
    return true;
}

bool Session::setUpFiles() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchRoot(_o.assetDir.empty() ? assetRoot() : _o.assetDir);
    const std::string dataDir = _o.dataDir.empty() ? files->getWritablePath() : _o.dataDir;
    // Every file of the data directory would fail alike: one line says it for all of them.
    const std::string why = whyUnwritable(dataDir);
    if (!why.empty()) {
        say("cannot write in the data directory " + dataDir + " (" + why +
            "); progress, analytics and the run's recording are not kept");
        _terminal.sayNoMoreAbout(dataDir);
    }
    files->setWritablePath(dataDir);
    _terminal.detail("assets from " + files->getSearchRoot());
    _terminal.detail("settings in " + files->getWritablePath());
    if (!_replay && !takeDataFolder(files->getWritablePath())) return false;
    if (_replay && _recording.hasSettings) {
        std::ofstream settings(engine::UserDefault::getXMLFilePath(), std::ios::binary);
        settings << _recording.settings;
        if (!settings) {
            say("cannot write the replay's settings in " + _replayDir);
            return false;
        }
    }
    return true;
}

// One copy of the game per data folder. Where no lock can be made (a folder that cannot be
// written) the game plays on: the store says what it can and cannot keep there.
bool Session::takeDataFolder(const std::string& folder) {
    if (_folderLock.take(folder) != DataFolderLock::Result::HELD) return true;
    say("the game is already running on the data directory " + folder + " (one copy at a time)");
    _status = kExitAlreadyRunning;
    return false;
}

// Everything the run will depend on is written before the game starts: the seed, the frame, the
// store and the settings file as they are now; the inputs follow as they come.
void Session::startRecording() {
    std::string path = _o.recordPath;
    if (path.empty()) {
        if (_replay) return;  // a replay is not a run of the player's own
        path = engine::FileUtils::getInstance()->getWritablePath() + kLastRunFile;
        std::error_code ignored;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    }
    Recording start;
    start.seed = _o.seed;
    start.frameSize = _o.frameSize;
    start.sandboxStore = _o.sandboxStore;
    if (!takeSettings(engine::UserDefault::getXMLFilePath(), &start))
        say("the settings file is larger than a recording may carry (" +
            std::to_string(kMaxRecordedSettings >> 20) + " MiB): recording the run without it");
    std::string error;
    if (!_writer.open(path, start, &error)) {
        say(error);
        return;
    }
    InputFunnel::setListener([this](const InputEvent& e) { _writer.add(_step, e); });
}

// Between steps: a recording that has reached its bound ends here, where the digest is known; a
// recording that could not be written is said once.
void Session::checkRecording() {
    if (_writer.isOpen() && _writer.full(_step)) {
        _writer.finish(_step, stateDigest());
        if (_writer.failure().empty())
            say("the recording " + _writer.path() + " reached its bound and ends at step " +
                std::to_string(_step) + "; the run goes on unrecorded");
    }
    if (!_writer.failure().empty() && !_writeFailureSaid) {
        say(_writer.failure());
        _writeFailureSaid = true;
    }
}

bool Session::makeTarget() {
    if (_o.headless) {
        if (_o.gles)
            _target = engine::GlesHeadlessTarget::create(_o.frameSize);
        else
            _target = engine::SdlOffscreenTarget::create(_o.frameSize);
        if (_target && _o.gles)
            _terminal.detail("OpenGL ES 2 renderer on " + engine::EglContext::rendererName());
    } else {
        SDL_Rect usable{0, 0, 0, 0};
        engine::Size screen;
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
            screen = engine::Size(static_cast<float>(usable.w), static_cast<float>(usable.h));
        engine::WindowTarget::Options w;
        w.title = "IcicleHopper";
        w.frameSize = _o.frameSize;
        w.windowSize = defaultWindowSize(_o.frameSize, screen);
        // The smallest frame --window takes is the smallest window the screens can be used in.
        w.minimumSize = engine::Size(kSmallestFrameWidth, kSmallestFrameHeight);
        w.fullscreen = _o.fullscreen;
        w.gles = _o.gles;
        std::unique_ptr<engine::WindowTarget> window;
        runQuietly([&] { window = engine::WindowTarget::create(w); }, _terminal);
        if (window) window->setIcon(engine::FileUtils::getInstance()->fullPathForFilename(kIconPicture));
        _window = window.get();
        _target = std::move(window);
        if (_window)
            _terminal.detail(std::string(_window->isAccelerated() ? "accelerated" : "software") +
                             (_o.gles ? " OpenGL ES 2 renderer" : " renderer"));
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
    if (!_o.mute && !_o.headless) runQuietly([] { engine::SdlAudioBackend::install(); }, _terminal);
    _host = std::make_unique<DesktopHost>(_o.sandboxStore);
    _host->setAnswerListener([this](const DesktopHost::Answer& a) { hostAnswered(a); });
    platformHelper::setHost(_host.get());
    _app = createApp();
    if (_o.autopilot) {
        Autopilot::Options pilot;
        pilot.continueWithCoins = _o.autopilotContinue;
        _pilot = std::make_unique<Autopilot>(pilot);
    }
    if (_o.verbose) _observer = std::make_unique<RunObserver>();
    director->setStepHooks({[this] { return beforeStep(); }, [this] { afterStep(); }});
}

int Session::run(const AppFactory& createApp) {
    if (!_o.replayPath.empty() && !loadReplay()) return 1;
    // Every run is seeded, so that every run can be replayed.
    if (!_o.seeded) _o.seed = std::random_device()();
    kzSeedRandomSources(_o.seed);
    if (!startSdl()) return _status;
    if (!setUpFiles()) return _status;
    startRecording();
    if (!makeTarget()) return _status;
    startGame(createApp);
    if (!_app || !_app->applicationDidFinishLaunching()) {
        say("the game did not start");
        return 1;
    }
    if (_o.verbose)
        _feverLog = std::make_unique<FeverLog>([this](const std::string& line) { _terminal.detail(line); });
    return finish(_o.headless ? headlessLoop() : windowLoop());
}

// Before each fixed step: the inputs due (the recording's, or the autopilot's and the tilt's).
// Window and mouse input has already been handed over between steps.
bool Session::beforeStep() {
    if (stepsDone()) return false;
    const double dt = engine::Director::getInstance()->getAnimationInterval();
    if (_replay) {
        while (_nextEvent < _recording.events.size() && _recording.events[_nextEvent].step == _step) {
            const InputEvent& e = _recording.events[_nextEvent++].event;
            if (e.kind == InputEvent::Kind::BACKGROUND || e.kind == InputEvent::Kind::FOREGROUND)
                background(e.kind == InputEvent::Kind::BACKGROUND);
            else if (e.kind != InputEvent::Kind::HOST)  // the host answers again by itself
                InputFunnel::send(e);
        }
    } else {
        if (_pilot) _pilot->update(dt, _input.tilt());
        _input.update(dt);
    }
    return true;
}

void Session::afterStep() {
    ++_step;
    checkRecording();
    if (_observer && _observer->observe()) say(RunObserver::describe(_observer->stops().back()));
}

// The desktop host answers from what the game asks, so a replay's host answers by itself; the
// answers are recorded to show what the host did, and a replay checks it does the same.
void Session::hostAnswered(const DesktopHost::Answer& a) {
    InputEvent e;
    e.kind = InputEvent::Kind::HOST;
    e.id = a.kind;
    e.value = a.value;
    _writer.add(_step, e);
    if (!_replay || !_diverged.empty()) return;
    const TimedEvent* expected = nullptr;
    while (_nextHostAnswer < _recording.events.size() && !expected) {
        const TimedEvent& t = _recording.events[_nextHostAnswer++];
        if (t.event.kind == InputEvent::Kind::HOST) expected = &t;
    }
    if (!expected || expected->step != _step || expected->event.id != e.id ||
        expected->event.value != e.value)
        _diverged = "the host answered differently at step " + std::to_string(_step);
}

int Session::finish(int status) {
    if (_observer)
        for (const std::string& line : _observer->report()) _terminal.detail(line);
    uint64_t digest = stateDigest();
    _writer.finish(_step, digest);
    checkRecording();
    InputFunnel::setListener(nullptr);
    engine::Director::getInstance()->setStepHooks({});
    if (!_replay && _o.recordPath.empty()) return status;
    _terminal.answer("state digest: " + digestText(digest));
    if (_replay && _diverged.empty() && _step != _recording.steps)
        _diverged = "it ended at step " + std::to_string(_step) + " of " + std::to_string(_recording.steps);
    if (_replay && _diverged.empty() && digest != _recording.digest)
        _diverged = "the recording ended with state digest " + digestText(_recording.digest);
    if (!_diverged.empty()) {
        say("the replay diverged: " + _diverged);
        return 1;
    }
    return status;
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
    // A window's screenshot is one the player took: its path is the answer to F12.
    if (saved && !_o.headless)
        _terminal.answer("screenshot " + path);
    else if (saved)
        _terminal.detail("screenshot " + path);
    return saved;
}

int Session::headlessLoop() {
    engine::Director* director = engine::Director::getInstance();
    int frame = 0, shots = 0, failed = 0;
    _stepLimit = static_cast<uint64_t>(_o.frames > 0 ? _o.frames : kHeadlessFrames);
    while (!director->isEnded()) {
        // Nobody watches a headless run: only the frames that become screenshots are drawn,
        // unless every frame is asked for (to time the drawing as a window would pay it).
        bool capture = _o.screenshotEvery > 0 && (frame + 1) % _o.screenshotEvery == 0;
        if (!director->step()) break;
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
    if (_o.verbose) {
        const engine::TextureCache* textures = engine::TextureCache::getInstance();
        char line[96];
        std::snprintf(line, sizeof line, "textures: %zu pictures, %.1f MB decoded", textures->size(),
                      static_cast<double>(textures->decodedBytes()) / (1024.0 * 1024.0));
        _terminal.detail(line);
    }
    return failed == 0 ? 0 : 1;
}

void Session::background(bool enter) {
    if (enter == _inBackground) return;
    _inBackground = enter;
    InputEvent e;
    e.kind = enter ? InputEvent::Kind::BACKGROUND : InputEvent::Kind::FOREGROUND;
    _writer.add(_step, e);
    if (enter)
        _app->applicationDidEnterBackground();
    else
        _app->applicationWillEnterForeground();
}

Letterbox Session::windowBox() const {
    return Letterbox::fit(_o.frameSize, _window->outputSize(), _window->windowSize());
}

bool Session::handleRequest(InputMapper::Request request) {
    switch (request) {
        case InputMapper::Request::QUIT:
            return false;
        case InputMapper::Request::TOGGLE_FULLSCREEN:
            _window->setFullscreen(!_window->isFullscreen());
            break;
        case InputMapper::Request::SCREENSHOT:
            saveScreenshot(freshScreenshotName(screenshotDir(), std::time(nullptr)));
            break;
        case InputMapper::Request::BACKGROUND:
            background(true);
            break;
        case InputMapper::Request::FOREGROUND:
            background(false);
            break;
        case InputMapper::Request::PAUSE:
            // The game pauses a run the way it does when the app comes back from the background.
            if (!_inBackground) {
                background(true);
                background(false);
            }
            break;
        case InputMapper::Request::NONE:
            break;
    }
    return true;
}

void Session::present() {
    Letterbox box = windowBox();
    engine::Size shown = box.shown();
    const engine::Rect& canvas = box.source;
    engine::Rect focused;
    std::vector<SDL_Rect> ring;
    if (_input.focus().ring(&focused))
        for (const RingBar& bar : focusRing(focused, box))
            ring.push_back({bar.x, bar.y, bar.width, bar.height});
    _window->present(
        SDL_Rect{static_cast<int>(canvas.getMinX()), static_cast<int>(canvas.getMinY()),
                 static_cast<int>(canvas.size.width), static_cast<int>(canvas.size.height)},
        SDL_Rect{static_cast<int>(box.x), static_cast<int>(box.y), static_cast<int>(std::lround(shown.width)),
                 static_cast<int>(std::lround(shown.height))},
        ring, kFocusRingColour);
}

int Session::windowLoop() {
    engine::Director* director = engine::Director::getInstance();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    bool running = true;
    _stepLimit = static_cast<uint64_t>(std::max(0, _o.frames));
    while (running && !director->isEnded() && !stepsDone()) {
        SDL_Event e;
        while (running && SDL_PollEvent(&e)) {
            // A replay takes no input from the window but quitting, fullscreen and screenshots.
            bool windowOnly =
                e.type == SDL_QUIT ||
                (e.type == SDL_KEYDOWN && (e.key.keysym.sym == SDLK_F11 || e.key.keysym.sym == SDLK_F12));
            if (_replay && !windowOnly) continue;
            // Each event is mapped through the box the window shows at that moment.
            running = handleRequest(_input.handle(e, windowBox()));
        }
        if (!running) break;
        Uint64 now = SDL_GetPerformanceCounter();
        double elapsed = static_cast<double>(now - last) / frequency;
        last = now;
        // The game moves only in whole fixed steps (the director's loop), whatever the display
        // does; in the background the director's loop is stopped.
        director->mainLoop(elapsed);
        if (director->isEnded()) break;
        present();
        // Without vertical sync the loop would spin; it sleeps to the next step instead.
        const double wait = director->getTimeToNextStep();
        if (_inBackground)
            SDL_WaitEventTimeout(nullptr, 100);
        else if (wait > 0.002)
            SDL_Delay(static_cast<Uint32>(wait * 1000.0));
    }
    return 0;
}

void Session::shutDown() {
    if (_down) return;
    _down = true;
    _feverLog.reset();
    _input.focus().forget();
    delete _app;  // the game's own teardown
    _app = nullptr;
    platformHelper::setHost(nullptr);
    _host.reset();
    engine::Director::destroyInstance();
    engine::AudioEngine::end();
    _target.reset();
    _window = nullptr;
    if (_sdlStarted) SDL_Quit();
    if (!_replayDir.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(_replayDir, ignored);
    }
}

}  // namespace

int runDesktopGame(const DesktopOptions& options, const AppFactory& createApp, Terminal& terminal) {
    Session session(options, terminal);
    return session.run(createApp);
}

}  // namespace desktop
