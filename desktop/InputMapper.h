// The one place where the window's events (mouse, keys, gamepad) become what a phone delivers,
// sent through the input funnel: touches in the frame's view coordinates, the back key and
// accelerometer readings. In the menus the keys and the pad move a focus over the buttons and press
// them. Window requests (quit, fullscreen, screenshot, background) are handed back to the caller.
#pragma once

#include <map>

#include <SDL.h>

#include "desktop/Letterbox.h"
#include "desktop/MenuFocus.h"
#include "desktop/TiltInput.h"

namespace desktop {

class InputMapper {
public:
    /// PAUSE: the player was cut off (the gamepad went away) and the run should wait for them.
    enum class Request { NONE, QUIT, TOGGLE_FULLSCREEN, SCREENSHOT, BACKGROUND, FOREGROUND, PAUSE };
    /// Touch ids of the three touch sources.
    static constexpr int kMouseTouch = 1, kKeyTouch = 2, kPadTouch = 3;

    /// Input for a game frame of frameSize pixels.
    explicit InputMapper(const engine::Size& frameSize) : _frame(frameSize) {}
    ~InputMapper();
    InputMapper(const InputMapper&) = delete;
    InputMapper& operator=(const InputMapper&) = delete;

    /// Delivers one SDL event to the game's view; window is where the frame sits in the window
    /// (window coordinates, the ones mouse events use).
    Request handle(const SDL_Event& event, const Letterbox& window);
    /// Advances real time: sends the accelerometer readings that fall due.
    void update(double dt);
    /// The tilt source (the autopilot steers it like a stick).
    TiltInput& tilt() { return _tilt; }
    /// The menus' focus (drawn by the window, let go of before the game is torn down).
    MenuFocus& focus() { return _focus; }

private:
    // One finger for each source of presses: the first key down touches, the last key up lifts.
    struct Finger {
        int id;
        int keysDown = 0;
        enum class Touching { NOTHING, BUTTON, CENTRE } touching = Touching::NOTHING;
    };
    void key(const SDL_KeyboardEvent& e, bool pressed);
    void padButton(SDL_GameControllerButton button, bool pressed);
    void stick(SDL_GameControllerAxis axis, double value);
    // A press key: in a menu it presses the focused button; in a run the centre touch when
    // centreInRun (Space, Up, A jump there), else nothing.
    void press(Finger& finger, bool down, bool centreInRun);
    void centreTouch(int id, bool pressed);

    engine::Size _frame;
    TiltInput _tilt;
    MenuFocus _focus;
    bool _mouseDown = false;
    bool _left = false, _right = false, _keyLeftAlt = false, _keyRightAlt = false;
    bool _upPresses = false;  // Up went down in a run: it is a press until it comes up
    Finger _keys{kKeyTouch}, _pad{kPadTouch};
    int _stickX = 0, _stickY = 0;  // where the stick last pointed for the focus: -1, 0 or 1
    std::map<SDL_JoystickID, SDL_GameController*> _pads;
};

}  // namespace desktop
