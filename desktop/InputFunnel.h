// The one way input reaches the game on the desktop: touches in the frame's view coordinates, the
// back key and accelerometer readings. Every input (mouse, keys, pad, the autopilot, a replay)
// comes through here, so a recording sees it all.
#pragma once

#include <functional>

#include "desktop/InputEvent.h"

namespace desktop {

class InputFunnel {
public:
    /// A touch (down, moved, up) at a frame point in view coordinates, as the keys and buttons give.
    static void touchDown(int id, const engine::Vec2& viewPoint);
    static void touchMove(int id, const engine::Vec2& viewPoint);
    static void touchUp(int id, const engine::Vec2& viewPoint);
    /// The back key pressed or released.
    static void backKey(bool pressed);
    /// One accelerometer reading of x g.
    static void tilt(double x);
    /// Hands one touch, back key or tilt reading to the game's view (lifecycle changes and host
    /// answers are only shown to the listener).
    static void send(const InputEvent& event);
    /// Sees every input sent, before the game gets it (the session's recorder); empty for none.
    /// A new listener starts a new session: the readings' clock starts again at 0.
    static void setListener(std::function<void(const InputEvent&)> listener);
};

}  // namespace desktop
