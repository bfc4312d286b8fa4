// The keys' meaning: presses through the menu focus or at the frame's centre, tilt, the back key.
#include "desktop/Keyboard.h"

#include "desktop/InputFunnel.h"

namespace desktop {

namespace {
// Turns key changes into focus moves, touches, the back key and tilt. Keys that press share one
// PressFinger, which holds at most one touch however many of them are down. It remembers whether
// the touch went to a button or the centre, so the release goes to the same place even if a menu
// opened meanwhile.
engine::Vec2 centreOf(const engine::Size& frame) {
    return {frame.width * 0.5f, frame.height * 0.5f};
}
}  // namespace

void PressFinger::press(MenuFocus& focus, const engine::Size& frame, bool down, bool centreInRun) {
    if (down) {
        // With Space and then Enter held the count is 2, and the touch ends only when both are up.
        if (_keysDown++ > 0) return;
        if (focus.press(_id, true)) {
            _touching = Touching::BUTTON;
        } else if (centreInRun) {
            InputFunnel::touchDown(_id, centreOf(frame));
            _touching = Touching::CENTRE;
        }
        return;
    }
    if (_keysDown == 0 || --_keysDown > 0) return;
    if (_touching == Touching::BUTTON) focus.press(_id, false);
    if (_touching == Touching::CENTRE) InputFunnel::touchUp(_id, centreOf(frame));
    _touching = Touching::NOTHING;
}

void Keyboard::key(Key key, bool pressed, bool repeat, const engine::Size& frame) {
    using Direction = MenuFocus::Direction;
    switch (key) {
        case Key::ENTER:
            // Repeats would raise the finger's count with no release to match, leaving the touch
            // held.
            if (!repeat) _finger.press(_focus, frame, pressed, false);
            return;
        case Key::SPACE:
            if (!repeat) _finger.press(_focus, frame, pressed, true);
            return;
        case Key::UP:
            // In a menu Up moves the focus (held, again and again); in a run it is a press.
            if (pressed && !_upPresses && _focus.move(Direction::UP)) return;
            if (repeat) return;
            // A release passes only if its key-down became a press: after an Up that moved the
            // focus, _upPresses is false and nothing is sent.
            if (pressed || _upPresses) _finger.press(_focus, frame, pressed, true);
            _upPresses = pressed;
            return;
        case Key::DOWN:
            if (pressed) _focus.move(Direction::DOWN);
            return;
        case Key::LEFT:
            _left = pressed;
            if (pressed) _focus.move(Direction::LEFT);
            break;
        case Key::LEFT_ALT:
            _leftAlt = pressed;
            break;
        case Key::RIGHT:
            _right = pressed;
            if (pressed) _focus.move(Direction::RIGHT);
            break;
        case Key::RIGHT_ALT:
            _rightAlt = pressed;
            break;
        case Key::BACK:
            if (!repeat) InputFunnel::backKey(pressed);
            return;
    }
    // Only the four steering keys get here. A side holds while either of its keys is down, so
    // releasing LEFT_ALT with LEFT still held changes nothing.
    _tilt.setKeys(_left || _leftAlt, _right || _rightAlt);
}

}  // namespace desktop
