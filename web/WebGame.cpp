// The page's session: start-up in the phone's order (files, context, view, sound, host, the game),
// then one browser animation frame at a time.
#include "web/WebGame.h"

#include <emscripten/console.h>
#include <emscripten/html5.h>
#include <emscripten/html5_webgl.h>

#include <GLES2/gl2.h>

#include <cmath>
#include <random>
#include <string>

#include "KZEngine/RandomSeed.h"
#include "app/AppDelegate.h"
#include "app/NativeStart.h"
#include "desktop/FocusRing.h"
#include "desktop/pilot/Autopilot.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/web/WebAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/gles/GlesRenderer.h"
#include "platform/platformHelper.h"
#include "web/WebHost.h"
#include "web/WebInput.h"

extern "C" {
// WebPage.js.
void icicle_page_saved();
void icicle_page_ended(int started);
}

namespace web {

namespace {

constexpr const char* kCanvas = "#canvas";
// The page's file system: the assets the page preloads, and the data directory on IndexedDB.
constexpr const char* kAssetRoot = "/assets/";
constexpr const char* kDataDir = "/data/";
// Sides no screen has are ignored, as on the phone: the game lays itself out in ints.
constexpr int kMaxSide = 16384;
// A longer gap between frames (a stalled tab) counts as this much, so no burst of steps follows it.
constexpr double kMaxFrameSeconds = 0.25;

void say(const std::string& line) {
    emscripten_console_log(("iciclehopper: " + line).c_str());
}

EM_BOOL contextLost(int, const void*, void*) {
    say("the browser took the WebGL context; waiting for it to come back");
    return EM_TRUE;  // asks the browser to give it back
}

EM_BOOL contextRestored(int, const void*, void* game) {
    static_cast<WebGame*>(game)->contextRestored();
    return EM_TRUE;
}

EM_BOOL resized(int, const EmscriptenUiEvent*, void* game) {
    static_cast<WebGame*>(game)->layOut();
    return EM_FALSE;
}

EM_BOOL visibility(int, const EmscriptenVisibilityChangeEvent* e, void* game) {
    static_cast<WebGame*>(game)->background(e->hidden != 0);
    return EM_FALSE;
}

}  // namespace

WebGame::WebGame(const PageOptions& options) : _options(options) {}

WebGame::~WebGame() {
    tearDown();
}

bool WebGame::makeContext() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    _context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (_context <= 0 || emscripten_webgl_make_context_current(_context) != EMSCRIPTEN_RESULT_SUCCESS) {
        say("no WebGL 1 context on the canvas");
        return false;
    }
    _renderer = engine::GlesRenderer::create();
    if (!_renderer) return false;
    emscripten_set_webglcontextlost_callback(kCanvas, this, EM_TRUE, &contextLost);
    emscripten_set_webglcontextrestored_callback(kCanvas, this, EM_TRUE, &web::contextRestored);
    return true;
}

bool WebGame::start() {
    // The engine's lines go to the browser's console: warnings as warnings, the rest as plain lines.
    engine::setLogRouter([](engine::LogLevel level, const std::string& line) {
        if (level == engine::LogLevel::WARNING)
            emscripten_console_warn(line.c_str());
        else
            emscripten_console_log(line.c_str());
    });
    for (const std::string& line : _options.ignored) say("address: " + line);
    // The autopilot's runs are seeded, so that a demo can be played again; a player's are not.
    if (_options.autopilot && !_options.seeded) {
        _options.seed = std::random_device()();
        _options.seeded = true;
    }
    if (_options.seeded) {
        kzSeedRandomSources(_options.seed);
        say("seed " + std::to_string(_options.seed));
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchRoot(kAssetRoot);
    files->setWritablePath(kDataDir);
    // Each save is copied to IndexedDB as soon as it is on the page's disk.
    engine::UserDefault::setSavedHook([] { icicle_page_saved(); });
    if (!makeContext()) return false;

    _input = std::make_unique<WebInput>();
    engine::Director* director = engine::Director::getInstance();
    director->setRenderer(_renderer.get());
    director->setOpenGLView(engine::GLView::create(AppDelegate::VIEW_NAME));
    layOut();
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, &resized);
    emscripten_set_orientationchange_callback(
        this, EM_FALSE, [](int, const EmscriptenOrientationChangeEvent*, void* game) -> EM_BOOL {
            static_cast<WebGame*>(game)->layOut();
            return EM_FALSE;
        });
    emscripten_set_visibilitychange_callback(this, EM_FALSE, &visibility);

    engine::AudioEngine::getInstance()->setBackend(std::make_unique<engine::WebAudioBackend>());
    _host = std::make_unique<WebHost>(_options.sandboxStore);
    platformHelper::setHost(_host.get());
    _app = nativeStart();
    if (_options.autopilot) {
        _pilot = std::make_unique<desktop::Autopilot>();
        _input->setDeviceMotion(false);
    }
    director->setStepHooks({[this] {
                                const double dt = engine::Director::getInstance()->getAnimationInterval();
                                if (_pilot) _pilot->update(dt, _input->tilt());
                                _input->update(dt);
                                return true;
                            },
                            {}});
    if (!_app->applicationDidFinishLaunching()) {
        say("the game did not start");
        return false;
    }
    return true;
}

void WebGame::layOut() {
    double cssWidth = 0.0, cssHeight = 0.0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    const long width = std::lround(cssWidth * ratio), height = std::lround(cssHeight * ratio);
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return;
    emscripten_set_canvas_element_size(kCanvas, static_cast<int>(width), static_cast<int>(height));
    const engine::Size size(static_cast<float>(width), static_cast<float>(height));
    _input->setFrame(size, static_cast<double>(width) / cssWidth);
    engine::GLView::setDefaultFrameSize(size);
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (view->getFrameSize() == size) return;
    view->setFrameSize(size.width, size.height);
    if (_app) _app->applicationScreenSizeChanged(static_cast<int>(width), static_cast<int>(height));
}

bool WebGame::frame(double nowMs) {
    if (_down) return false;
    const double elapsed = _lastMs < 0.0 ? 0.0 : std::min(kMaxFrameSeconds, (nowMs - _lastMs) / 1000.0);
    _lastMs = nowMs;
    engine::Director* director = engine::Director::getInstance();
    const bool drawn = director->mainLoop(elapsed) > 0;
    if (!director->isEnded()) {
        if (drawn) drawFocusRing();
        return true;
    }
    tearDown();
    icicle_page_ended(1);
    return false;
}

void WebGame::drawFocusRing() {
    engine::Rect button;
    if (!_input->focus().ring(&button)) return;
    // The canvas shows the whole frame, pixel for pixel. Plain bars need no shader: each is a
    // scissored clear of the frame just drawn, as the desktop's window draws them.
    const engine::Size frame = engine::Director::getInstance()->getWinSize();
    const engine::Color3B& colour = desktop::kFocusRingColour;
    glClearColor(colour.r / 255.f, colour.g / 255.f, colour.b / 255.f, 1.f);
    glEnable(GL_SCISSOR_TEST);
    for (const desktop::RingBar& bar : desktop::focusRing(button, desktop::Letterbox::whole(frame))) {
        glScissor(bar.x, static_cast<int>(frame.height) - bar.y - bar.height, bar.width, bar.height);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
}

void WebGame::background(bool hidden) {
    if (!_app || hidden == _hidden) return;
    _hidden = hidden;
    if (hidden) {
        _app->applicationDidEnterBackground();
        engine::AudioEngine::getInstance()->pauseAllEffects();
    } else {
        engine::AudioEngine::getInstance()->resumeAllEffects();
        _lastMs = -1.0;  // the time away is not made up
        _app->applicationWillEnterForeground();
    }
}

void WebGame::contextRestored() {
    if (_renderer && _renderer->contextLost()) {
        say("the WebGL context is back");
        return;
    }
    say("the WebGL context came back but cannot be drawn with");
}

void WebGame::tearDown() {
    if (_down) return;
    _down = true;
    engine::Director* director = engine::Director::getInstanceIfExists();
    if (director) director->setStepHooks({});
    _pilot.reset();
    if (_input) _input->focus().forget();
    delete _app;  // the game's own teardown
    _app = nullptr;
    platformHelper::setHost(nullptr);
    _host.reset();
    engine::Director::destroyInstance();
    engine::AudioEngine::end();
    _renderer.reset();
    _input.reset();
    engine::UserDefault::setSavedHook(nullptr);
    engine::setLogRouter({});
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
    emscripten_set_orientationchange_callback(nullptr, EM_FALSE, nullptr);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
    if (_context > 0) emscripten_webgl_destroy_context(_context);
    _context = 0;
}

}  // namespace web
