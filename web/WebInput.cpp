// The page's events through emscripten's html5.h: each is handed over at once (the browser runs
// them between frames, so between the game's steps); a cancelled touch goes to the view as a cancel.
#include "web/WebInput.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstring>

#include "desktop/InputFunnel.h"
#include "engine/core/Director.h"
#include "engine/platform/Device.h"
#include "engine/platform/GLView.h"
#include "web/DeviceMotion.h"

extern "C" {
// WebPage.js: how far the screen is turned from the device's natural orientation, in degrees.
int icicle_page_screen_angle();
}

namespace web {

using desktop::InputFunnel;

namespace {

constexpr const char* kCanvas = "#canvas";

// The keys the game understands by KeyboardEvent.code (the key's place, whatever the layout prints
// on it), by what they do.
using Key = desktop::Keyboard::Key;
constexpr struct {
    const char* code;
    Key key;
} kKeys[] = {
    {"Enter", Key::ENTER},   {"NumpadEnter", Key::ENTER}, {"Space", Key::SPACE},
    {"ArrowUp", Key::UP},    {"ArrowDown", Key::DOWN},    {"ArrowLeft", Key::LEFT},
    {"KeyA", Key::LEFT_ALT}, {"ArrowRight", Key::RIGHT},  {"KeyD", Key::RIGHT_ALT},
    {"Escape", Key::BACK},   {"Backspace", Key::BACK},
};

}  // namespace

// The callbacks html5.h calls, each with the WebInput as its user data.
struct WebInputEvents {
    static EM_BOOL touch(int type, const EmscriptenTouchEvent* e, void* data) {
        auto* input = static_cast<WebInput*>(data);
        WebInput::Phase phase = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? WebInput::Phase::DOWN
                                : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? WebInput::Phase::MOVE
                                : type == EMSCRIPTEN_EVENT_TOUCHEND  ? WebInput::Phase::UP
                                                                     : WebInput::Phase::CANCEL;
        for (int i = 0; i < e->numTouches; ++i) {
            const EmscriptenTouchPoint& t = e->touches[i];
            if (t.isChanged)
                input->touch(phase, static_cast<int>(t.identifier), static_cast<double>(t.clientX),
                             static_cast<double>(t.clientY));
        }
        return EM_TRUE;  // no scrolling, zooming or mouse events made up from the touch
    }

    static EM_BOOL mouse(int type, const EmscriptenMouseEvent* e, void* data) {
        auto* input = static_cast<WebInput*>(data);
        if (type != EMSCRIPTEN_EVENT_MOUSEMOVE && e->button != 0) return EM_FALSE;
        if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
            if (input->_mouseDown) return EM_TRUE;
            input->_mouseDown = true;
            input->touch(WebInput::Phase::DOWN, WebInput::kMouseTouch, e->clientX, e->clientY);
        } else if (input->_mouseDown) {
            const bool up = type == EMSCRIPTEN_EVENT_MOUSEUP;
            if (up) input->_mouseDown = false;
            input->touch(up ? WebInput::Phase::UP : WebInput::Phase::MOVE, WebInput::kMouseTouch, e->clientX,
                         e->clientY);
        }
        return EM_TRUE;
    }

    static EM_BOOL key(int type, const EmscriptenKeyboardEvent* e, void* data) {
        if (e->ctrlKey || e->altKey || e->metaKey) return EM_FALSE;  // the browser's own shortcuts
        return static_cast<WebInput*>(data)->key(e->code, type == EMSCRIPTEN_EVENT_KEYDOWN, e->repeat);
    }

    static EM_BOOL motion(int, const EmscriptenDeviceMotionEvent* e, void* data) {
        // emscripten leaves supportedFields at 0: the values themselves say whether there are any.
        static_cast<WebInput*>(data)->motion(e->accelerationIncludingGravityX,
                                             e->accelerationIncludingGravityY,
                                             e->accelerationIncludingGravityZ, icicle_page_screen_angle());
        return EM_FALSE;
    }
};

WebInput::WebInput() {
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, &WebInputEvents::touch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, &WebInputEvents::touch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, &WebInputEvents::touch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, &WebInputEvents::touch);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, &WebInputEvents::mouse);
    // A press that leaves the canvas still ends where the button is let go.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebInputEvents::mouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebInputEvents::mouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebInputEvents::key);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebInputEvents::key);
    emscripten_set_devicemotion_callback(this, EM_TRUE, &WebInputEvents::motion);
}

WebInput::~WebInput() {
    for (const char* target : {kCanvas, EMSCRIPTEN_EVENT_TARGET_WINDOW}) {
        emscripten_set_touchstart_callback(target, nullptr, EM_TRUE, nullptr);
        emscripten_set_touchmove_callback(target, nullptr, EM_TRUE, nullptr);
        emscripten_set_touchend_callback(target, nullptr, EM_TRUE, nullptr);
        emscripten_set_touchcancel_callback(target, nullptr, EM_TRUE, nullptr);
        emscripten_set_mousedown_callback(target, nullptr, EM_TRUE, nullptr);
        emscripten_set_mousemove_callback(target, nullptr, EM_TRUE, nullptr);
        emscripten_set_mouseup_callback(target, nullptr, EM_TRUE, nullptr);
        emscripten_set_keydown_callback(target, nullptr, EM_TRUE, nullptr);
        emscripten_set_keyup_callback(target, nullptr, EM_TRUE, nullptr);
    }
    emscripten_set_devicemotion_callback(nullptr, EM_TRUE, nullptr);
}

void WebInput::setFrame(const engine::Size& size, double pixelsPerCssPixel) {
    _frame = size;
    _scale = pixelsPerCssPixel;
}

engine::Vec2 WebInput::toFrame(double cssX, double cssY) const {
    return engine::Vec2(static_cast<float>(cssX * _scale), static_cast<float>(cssY * _scale));
}

void WebInput::touch(Phase phase, int id, double cssX, double cssY) {
    const engine::Vec2 at = toFrame(cssX, cssY);
    switch (phase) {
        case Phase::DOWN:
            _focus.hide();  // a touch or click player sees the screens as they are
            InputFunnel::touchDown(id, at);
            break;
        case Phase::MOVE:
            InputFunnel::touchMove(id, at);
            break;
        case Phase::UP:
            InputFunnel::touchUp(id, at);
            break;
        case Phase::CANCEL:
            // The browser took the finger for itself: the touch ends without pressing what it was on.
            if (engine::GLView* view = engine::Director::getInstance()->getOpenGLView()) {
                const intptr_t ids[1] = {id};
                view->handleTouchesCancel(1, ids, &at.x, &at.y);
            }
            break;
    }
}

bool WebInput::key(const char* code, bool pressed, bool repeat) {
    for (const auto& k : kKeys)
        if (std::strcmp(k.code, code) == 0) {
            _keyboard.key(k.key, pressed, repeat, _frame);
            return true;
        }
    return false;
}

void WebInput::motion(double x, double y, double z, int screenAngle) {
    if (!_motionOn) return;
    std::optional<double> tilt = tiltFromMotion(x, y, z, screenAngle);
    if (!tilt) return;
    _motionSeen = true;
    InputFunnel::tilt(*tilt);
}

void WebInput::update(double dt) {
    if (_motionOn && _motionSeen) return;
    _tilt.advance(dt, engine::Device::getAccelerometerInterval(), &InputFunnel::tilt);
}

}  // namespace web
