// The desktop's input funnel: each input to the engine's view, after the listener has seen it.
#include "desktop/InputFunnel.h"

#include <cstdint>

#include "engine/core/Director.h"
#include "engine/platform/Device.h"
#include "engine/platform/GLView.h"

namespace desktop {

namespace {

// Passes inputs to the engine's view through send, which shows them to the listener first. The
// touch, key and tilt helpers only build an event and call send, so a recorded event sent again
// takes the same path. The listener and the tilt clock are one state shared by the whole program,
// and setListener sets both together.
struct Funnel {
    std::function<void(const InputEvent&)> listener;
    double tiltClock = 0.0;  // readings come at the accelerometer interval: that is their clock
};

Funnel& funnel() {
    // Built on first use, so it is ready whenever the first input or listener arrives.
    static Funnel f;
    return f;
}

using Handler = void (engine::GLView::*)(int, const intptr_t[], const float[], const float[]);

void sendTouch(engine::GLView* view, Handler handler, int id, const engine::Vec2& p) {
    // The view's handlers take parallel arrays of touches; here each holds one entry, matching the
    // count of 1.
    intptr_t ids[1] = {id};
    float xs[1] = {p.x}, ys[1] = {p.y};
    (view->*handler)(1, ids, xs, ys);
}

InputEvent touch(InputEvent::Kind kind, int id, const engine::Vec2& at) {
    InputEvent e;
    e.kind = kind;
    e.id = id;
    e.at = at;
    return e;
}

}  // namespace

void InputFunnel::setListener(std::function<void(const InputEvent&)> listener) {
    funnel().listener = std::move(listener);
    funnel().tiltClock = 0.0;
}

void InputFunnel::send(const InputEvent& e) {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    // Without a view the event is dropped before the listener sees it, so a recording holds no
    // input that had nowhere to go.
    if (!view) return;
    if (funnel().listener) funnel().listener(e);
    switch (e.kind) {
        case InputEvent::Kind::TOUCH_DOWN:
            sendTouch(view, &engine::GLView::handleTouchesBegin, e.id, e.at);
            break;
        case InputEvent::Kind::TOUCH_MOVE:
            sendTouch(view, &engine::GLView::handleTouchesMove, e.id, e.at);
            break;
        case InputEvent::Kind::TOUCH_UP:
            sendTouch(view, &engine::GLView::handleTouchesEnd, e.id, e.at);
            break;
        case InputEvent::Kind::BACK_DOWN:
        case InputEvent::Kind::BACK_UP:
            view->handleKey(engine::KeyCode::KEY_BACK, e.kind == InputEvent::Kind::BACK_DOWN);
            break;
        case InputEvent::Kind::TILT: {
            // The clock moves before the stamp is taken: at an interval of 0.02 s the first
            // readings after setListener carry 0.02, 0.04 and 0.06. Real time plays no part, so
            // the same readings at the same interval get the same stamps in a replay.
            funnel().tiltClock += engine::Device::getAccelerometerInterval();
            engine::Acceleration a;
            a.x = e.tilt;
            a.y = 0.0;
            a.z = -1.0;  // lying face up, as a phone held for this game roughly is
            a.timestamp = funnel().tiltClock;
            view->handleAcceleration(a);
            break;
        }
        default:
            break;  // lifecycle and host answers are not the view's
    }
}

void InputFunnel::touchDown(int id, const engine::Vec2& p) {
    send(touch(InputEvent::Kind::TOUCH_DOWN, id, p));
}

void InputFunnel::touchMove(int id, const engine::Vec2& p) {
    send(touch(InputEvent::Kind::TOUCH_MOVE, id, p));
}

void InputFunnel::touchUp(int id, const engine::Vec2& p) {
    send(touch(InputEvent::Kind::TOUCH_UP, id, p));
}

void InputFunnel::backKey(bool pressed) {
    InputEvent e;
    e.kind = pressed ? InputEvent::Kind::BACK_DOWN : InputEvent::Kind::BACK_UP;
    send(e);
}

void InputFunnel::tilt(double x) {
    InputEvent e;
    e.kind = InputEvent::Kind::TILT;
    e.tilt = x;
    send(e);
}

}  // namespace desktop
