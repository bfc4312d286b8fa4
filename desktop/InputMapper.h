// The one place where desktop input becomes what a phone delivers: touches in the frame's view
// coordinates, the back key and accelerometer readings. Window requests (quit, fullscreen,
// screenshot, background) are handed back to the caller.
#pragma once

#include <functional>
#include <map>

#include <SDL.h>

#include "desktop/Letterbox.h"
#include "desktop/Recording.h"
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

    /// A touch (down, then up) at a frame point in view coordinates, as the keys and buttons give.
    static void touchDown(int id, const engine::Vec2& viewPoint);
    static void touchMove(int id, const engine::Vec2& viewPoint);
    static void touchUp(int id, const engine::Vec2& viewPoint);
    /// The back key pressed or released.
    static void backKey(bool pressed);
    /// Hands one touch, back key or tilt reading to the game's view. Every input of the desktop
    /// (mouse, keys, pad, the autopilot, a replay) comes through here, so a recording sees it all.
    static void send(const InputEvent& event);
    /// Sees every input sent, before the game gets it (the session's recorder); empty for none.
    static void setListener(std::function<void(const InputEvent&)> listener);

private:
    void key(const SDL_KeyboardEvent& e, bool pressed);
    void centreTouch(int id, bool pressed);

    engine::Size _frame;
    TiltInput _tilt;
    bool _mouseDown = false;
    bool _left = false, _right = false, _keyLeftAlt = false, _keyRightAlt = false;
    int _centreTouches = 0;
    std::map<SDL_JoystickID, SDL_GameController*> _pads;
};

}  // namespace desktop
