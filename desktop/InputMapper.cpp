// Desktop input mapping: mouse and keys and gamepad to touches, the back key and tilt.
#include "desktop/InputMapper.h"

#include <cstdint>

#include "engine/core/Director.h"
#include "engine/platform/Device.h"
#include "engine/platform/GLView.h"

namespace desktop {

namespace {

engine::GLView* view() {
    return engine::Director::getInstance()->getOpenGLView();
}

using Handler = void (engine::GLView::*)(int, const intptr_t[], const float[], const float[]);

// The view's touch handlers take parallel arrays with a count; each touch here goes out as a batch
// of one, in arrays that live only for the call.
void sendTouch(engine::GLView* v, Handler handler, int id, const engine::Vec2& p) {
    intptr_t ids[1] = {id};
    float xs[1] = {p.x}, ys[1] = {p.y};
    (v->*handler)(1, ids, xs, ys);
}

// One listener shared by all mappers, because send() is static. Being a function-local static, it
// is built on first use, and an empty function means nobody listens.
std::function<void(const InputEvent&)>& listener() {
    static std::function<void(const InputEvent&)> l;
    return l;
}

InputEvent touch(InputEvent::Kind kind, int id, const engine::Vec2& at) {
    InputEvent e;
    e.kind = kind;
    e.id = id;
    e.at = at;
    return e;
}

}  // namespace

void InputMapper::setListener(std::function<void(const InputEvent&)> l) {
    listener() = std::move(l);
}

void InputMapper::send(const InputEvent& e) {
    engine::GLView* v = view();
    // Without a view the input is dropped before the listener runs, so the listener is told only
    // of input that had a view to go to.
    if (!v) return;
    if (listener()) listener()(e);
    switch (e.kind) {
        case InputEvent::Kind::TOUCH_DOWN:
            sendTouch(v, &engine::GLView::handleTouchesBegin, e.id, e.at);
            break;
        case InputEvent::Kind::TOUCH_MOVE:
            sendTouch(v, &engine::GLView::handleTouchesMove, e.id, e.at);
            break;
        case InputEvent::Kind::TOUCH_UP:
            sendTouch(v, &engine::GLView::handleTouchesEnd, e.id, e.at);
            break;
        case InputEvent::Kind::BACK_DOWN:
        case InputEvent::Kind::BACK_UP:
            v->handleKey(engine::KeyCode::KEY_BACK, e.kind == InputEvent::Kind::BACK_DOWN);
            break;
        case InputEvent::Kind::TILT: {
            // Readings come at the accelerometer interval: that is their clock.
            static double clock = 0.0;
            // The clock is shared by all tilt readings and moves one interval per reading,
            // whatever real time has passed. At an interval of 0.02 the third reading is stamped
            // 0.06.
            clock += engine::Device::getAccelerometerInterval();
            engine::Acceleration a;
            a.x = e.tilt;
            a.y = 0.0;
            a.z = -1.0;  // lying face up, as a phone held for this game roughly is
            a.timestamp = clock;
            v->handleAcceleration(a);
            break;
        }
        default:
            break;  // lifecycle and host answers are not the view's
    }
}

InputMapper::~InputMapper() {
    // _pads owns the controllers opened in handle(), so the mapper has to be destroyed while SDL's
    // controller subsystem is still running.
    for (auto& pad : _pads) SDL_GameControllerClose(pad.second);
}

void InputMapper::touchDown(int id, const engine::Vec2& p) {
    send(touch(InputEvent::Kind::TOUCH_DOWN, id, p));
}
void InputMapper::touchMove(int id, const engine::Vec2& p) {
    send(touch(InputEvent::Kind::TOUCH_MOVE, id, p));
}
void InputMapper::touchUp(int id, const engine::Vec2& p) {
    send(touch(InputEvent::Kind::TOUCH_UP, id, p));
}

void InputMapper::backKey(bool pressed) {
    InputEvent e;
    e.kind = pressed ? InputEvent::Kind::BACK_DOWN : InputEvent::Kind::BACK_UP;
    send(e);
}

void InputMapper::centreTouch(int id, bool pressed) {
    // The middle of the frame, not of the window: an 800x480 frame gives (400, 240), however the
    // window is sized.
    engine::Vec2 centre(_frame.width * 0.5f, _frame.height * 0.5f);
    if (pressed)
        touchDown(id, centre);
    else
        touchUp(id, centre);
}

void InputMapper::key(const SDL_KeyboardEvent& e, bool pressed) {
    switch (e.keysym.sym) {
        case SDLK_SPACE:
        case SDLK_UP:
            // A held key sends repeated downs but a single up; counting the repeats would leave
            // _centreTouches above zero after the release, and the touch would never end.
            if (e.repeat) return;
            // Space and Up share one finger: the second key down does not start another touch.
            _centreTouches += pressed ? 1 : -1;
            // An up can arrive with no counted down, for example when the key was pressed while
            // another window had the focus. At -1 the next press would only reach 0 and start no
            // touch.
            if (_centreTouches < 0) _centreTouches = 0;
            // Space down makes 1 and starts the touch, Up down makes 2, Space up makes 1, and Up
            // released makes 0 and ends it.
            if (pressed && _centreTouches == 1) centreTouch(kKeyTouch, true);
            if (!pressed && _centreTouches == 0) centreTouch(kKeyTouch, false);
            return;
        case SDLK_LEFT:
            // Arrow and letter keys keep separate flags, so letting go of A while Left is still
            // held does not stop the tilt to the left.
            _left = pressed;
            break;
        case SDLK_a:
            _keyLeftAlt = pressed;
            break;
        case SDLK_RIGHT:
            _right = pressed;
            break;
        case SDLK_d:
            _keyRightAlt = pressed;
            break;
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
            if (!e.repeat) backKey(pressed);
            return;
        default:
            return;
    }
    // Only the four tilt keys get this far. Their repeats need no filter, as they set a flag that
    // is already set.
    _tilt.setKeys(_left || _keyLeftAlt, _right || _keyRightAlt);
}

InputMapper::Request InputMapper::handle(const SDL_Event& e, const Letterbox& window) {
    switch (e.type) {
        case SDL_QUIT:
            return Request::QUIT;
        case SDL_MOUSEBUTTONDOWN: {
            if (e.button.button != SDL_BUTTON_LEFT) break;
            engine::Vec2 at(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            // The test has to come before toFrame(), which would clamp a click on the bars to the
            // frame's edge and so turn it into a touch.
            if (!window.contains(at) || _mouseDown) break;  // a click on the bars touches nothing
            _mouseDown = true;
            touchDown(kMouseTouch, window.toFrame(at));
            break;
        }
        case SDL_MOUSEMOTION:
            // A drag that leaves the frame goes on, with its point held at the nearest edge by
            // toFrame().
            if (_mouseDown)
                touchMove(kMouseTouch,
                          window.toFrame({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}));
            break;
        case SDL_MOUSEBUTTONUP:
            // A release counts wherever the pointer is, bars included, or the touch would stay
            // down; one whose press was not taken is ignored.
            if (e.button.button != SDL_BUTTON_LEFT || !_mouseDown) break;
            _mouseDown = false;
            touchUp(kMouseTouch,
                    window.toFrame({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
            break;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) return Request::TOGGLE_FULLSCREEN;
            if (e.key.keysym.sym == SDLK_F12 && !e.key.repeat) return Request::SCREENSHOT;
            key(e.key, true);
            break;
        case SDL_KEYUP:
            key(e.key, false);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // For this event which is a device index, but the removal event carries an instance
            // id. The map is therefore keyed by instance id, or the pad could not be found again.
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
                _pads[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
            break;
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto found = _pads.find(e.cdevice.which);
            if (found != _pads.end()) {
                SDL_GameControllerClose(found->second);
                _pads.erase(found);
                // A pad that is gone sends no more axis events, so its last stick position would
                // go on tilting the game.
                _tilt.setStick(0.0);
                return Request::PAUSE;
            }
            break;
        }
        case SDL_CONTROLLERAXISMOTION:
            // SDL axis values run from -32768 to 32767, so full right gives exactly 1.0 and full
            // left a trifle beyond -1.0.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) _tilt.setStick(e.caxis.value / 32767.0);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            bool pressed = e.type == SDL_CONTROLLERBUTTONDOWN;
            // The pad has its own touch id and bypasses the key count, so button A and Space can
            // be held together as two touches.
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A) centreTouch(kPadTouch, pressed);
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B) backKey(pressed);
            break;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                // Minimising can raise both events, so the caller may get BACKGROUND twice in a
                // row.
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    return Request::BACKGROUND;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    return Request::FOREGROUND;
                default:
                    break;
            }
            break;
        default:
            break;
    }
    return Request::NONE;
}

void InputMapper::update(double dt) {
    // The callback goes through send() like other input, so the listener hears of tilt readings
    // too.
    _tilt.advance(dt, engine::Device::getAccelerometerInterval(), [](double x) {
        InputEvent e;
        e.kind = InputEvent::Kind::TILT;
        e.tilt = x;
        send(e);
    });
}

}  // namespace desktop
