// The page's input, as a phone gives it to the game, through the desktop's input funnel: the
// canvas's touches (every finger, by its id) and the mouse as one more finger, in frame pixels;
// the desktop's keys, through the desktop's own code (in the menus they move and press a focus over
// the top popup's buttons; in a run Space/Up touch the centre, Left/Right and A/D ramp like a tilt;
// Escape and Backspace are the back key); the device's motion as the accelerometer.
#pragma once

#include "desktop/Keyboard.h"
#include "desktop/MenuFocus.h"
#include "desktop/TiltInput.h"
#include "engine/base/Types.h"

namespace web {

class WebInput {
public:
    /// Finger ids of the mouse and of the keys' centre touch (a browser's touch ids start at 0).
    static constexpr int kMouseTouch = -1, kKeyTouch = -2;

    /// Listens to the page: touches and the mouse on the canvas (which fills the viewport from its
    /// top left corner), keys and device motion on the window.
    WebInput();
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    /// The frame the game draws: its size in pixels and how many of them one CSS pixel covers.
    void setFrame(const engine::Size& size, double pixelsPerCssPixel);
    /// Device motion steers unless the autopilot does (it steers the keys' tilt like a stick).
    void setDeviceMotion(bool on) { _motionOn = on; }
    /// Advances real time: the keys' tilt sends the readings due, until the device's motion is seen.
    void update(double dt);
    /// The keys' tilt (the autopilot steers it).
    desktop::TiltInput& tilt() { return _tilt; }
    /// The menus' focus: shown once a key was used, hidden by a touch or a click (the page draws it,
    /// and lets go of it before the game is torn down).
    desktop::MenuFocus& focus() { return _focus; }

    /// One key of the page (its KeyboardEvent.code) pressed or released; true when the game takes it.
    /// Every key the game understands goes through here.
    bool key(const char* code, bool pressed, bool repeat);
    /// One device motion reading; the screen turned screenAngle degrees from the device's natural way.
    void motion(double x, double y, double z, int screenAngle);
    enum class Phase { DOWN, MOVE, UP, CANCEL };
    /// A touch or mouse event at CSS pixels of the canvas.
    void touch(Phase phase, int id, double cssX, double cssY);

private:
    engine::Vec2 toFrame(double cssX, double cssY) const;

    engine::Size _frame;
    double _scale = 1.0;
    desktop::TiltInput _tilt;
    desktop::MenuFocus _focus;
    desktop::Keyboard _keyboard{_focus, _tilt, kKeyTouch};
    bool _motionOn = true;
    bool _motionSeen = false;  // the device reports motion: it steers, not the keys
    bool _mouseDown = false;
    friend struct WebInputEvents;
};

}  // namespace web
