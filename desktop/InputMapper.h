// The one place where the window's events (mouse, keys, gamepad) become what a phone delivers,
// sent through the input funnel: touches in the frame's view coordinates, the back key and
// accelerometer readings. In the menus the keys and the pad move a focus over the buttons and press
// them. Window requests (quit, fullscreen, screenshot, background) are handed back to the caller.
#pragma once

#include <map>

#include <SDL.h>

#include "desktop/Keyboard.h"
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
    void key(const SDL_KeyboardEvent& e, bool pressed);
    void padButton(SDL_GameControllerButton button, bool pressed);
    void stick(SDL_GameControllerAxis axis, double value);

    engine::Size _frame;
    TiltInput _tilt;
    MenuFocus _focus;
    Keyboard _keyboard{_focus, _tilt, kKeyTouch};
    PressFinger _pad{kPadTouch};
    bool _mouseDown = false;
    int _stickX = 0, _stickY = 0;  // where the stick last pointed for the focus: -1, 0 or 1
    std::map<SDL_JoystickID, SDL_GameController*> _pads;
};

}  // namespace desktop
