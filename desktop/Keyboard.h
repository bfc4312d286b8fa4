// What the keys mean, whichever host reads them (the desktop's window, the browser's page): in the
// menus the arrows move the focus over the top popup's buttons and Return, keypad Enter and Space
// press the focused one; in a run Space and Up touch the screen's centre and the arrows (or A and D)
// tilt; Escape and Backspace are the back key everywhere. Without SDL: each host maps its own key
// events onto Key.
#pragma once

#include "desktop/MenuFocus.h"
#include "desktop/TiltInput.h"
#include "engine/base/Types.h"

namespace desktop {

/// One source of presses (the keyboard, a gamepad) as one finger: its first press key down touches,
/// its last one up lifts. In a menu the touch is on the focused button; in a run it is at the frame's
/// centre when the key jumps there, else there is none.
class PressFinger {
public:
    explicit PressFinger(int id) : _id(id) {}

    /// One of the source's press keys went down or up over a frame of that size.
    void press(MenuFocus& focus, const engine::Size& frame, bool down, bool centreInRun);

private:
    int _id;
    int _keysDown = 0;
    enum class Touching { NOTHING, BUTTON, CENTRE } _touching = Touching::NOTHING;
};

class Keyboard {
public:
    /// The keys by what they do: ENTER is Return and keypad Enter, LEFT_ALT and RIGHT_ALT are A and D,
    /// BACK is Escape and Backspace.
    enum class Key { ENTER, SPACE, UP, DOWN, LEFT, RIGHT, LEFT_ALT, RIGHT_ALT, BACK };

    /// The keys move focus, tilt tilt, and press with the finger of that id.
    Keyboard(MenuFocus& focus, TiltInput& tilt, int finger) : _focus(focus), _tilt(tilt), _finger(finger) {}

    /// A key went down (pressed) or up; repeat: the key's own repeat while held. frame: the size of
    /// the game's frame, whose centre the keys touch in a run.
    void key(Key key, bool pressed, bool repeat, const engine::Size& frame);

private:
    MenuFocus& _focus;
    TiltInput& _tilt;
    PressFinger _finger;
    bool _left = false, _right = false, _leftAlt = false, _rightAlt = false;
    bool _upPresses = false;  // Up went down in a run: it is a press until it comes up
};

}  // namespace desktop
