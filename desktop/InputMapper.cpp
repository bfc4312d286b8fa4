// Desktop input mapping: mouse and keys and gamepad to touches, the back key and tilt.
#include "desktop/InputMapper.h"

#include <cstdlib>

#include "desktop/InputFunnel.h"
#include "engine/platform/Device.h"

namespace desktop {

namespace {

// The keys the game understands, by what they do.
constexpr struct {
    SDL_Keycode sym;
    Keyboard::Key key;
} kKeys[] = {
    {SDLK_RETURN, Keyboard::Key::ENTER},   {SDLK_KP_ENTER, Keyboard::Key::ENTER},
    {SDLK_SPACE, Keyboard::Key::SPACE},    {SDLK_UP, Keyboard::Key::UP},
    {SDLK_DOWN, Keyboard::Key::DOWN},      {SDLK_LEFT, Keyboard::Key::LEFT},
    {SDLK_a, Keyboard::Key::LEFT_ALT},     {SDLK_RIGHT, Keyboard::Key::RIGHT},
    {SDLK_d, Keyboard::Key::RIGHT_ALT},    {SDLK_ESCAPE, Keyboard::Key::BACK},
    {SDLK_BACKSPACE, Keyboard::Key::BACK},
};

}  // namespace

// Closes the pads still connected; one that was unplugged has already been closed and erased in
// handle, so none is closed twice. SDL's controller support must still be running here.
InputMapper::~InputMapper() {
    for (auto& pad : _pads) SDL_GameControllerClose(pad.second);
}

void InputMapper::key(const SDL_KeyboardEvent& e, bool pressed) {
    // Each key code stands in the table once, so at most one row matches, and a key outside the
    // table does nothing.
    for (const auto& k : kKeys)
        if (k.sym == e.keysym.sym) _keyboard.key(k.key, pressed, e.repeat != 0, _frame);
}

void InputMapper::padButton(SDL_GameControllerButton button, bool pressed) {
    using Direction = MenuFocus::Direction;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            // Presses the focused button, or the frame's centre when the focus takes no press; the
            // release must come through here too, to lift the same touch.
            _pad.press(_focus, _frame, pressed, true);
            break;
        case SDL_CONTROLLER_BUTTON_B:
            InputFunnel::backKey(pressed);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            // The directions act on the press alone; their release has nothing to undo.
            if (pressed) _focus.move(Direction::UP);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            if (pressed) _focus.move(Direction::DOWN);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            if (pressed) _focus.move(Direction::LEFT);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            if (pressed) _focus.move(Direction::RIGHT);
            break;
        default:
            break;
    }
}

// The stick steers in a run; in a menu, each push past most of its travel moves the focus once,
// and it must come back near the middle before it moves it again.
void InputMapper::stick(SDL_GameControllerAxis axis, double value) {
    using Direction = MenuFocus::Direction;
    // The tilt takes each reading of the x axis, before the early returns below, which concern
    // only the menu focus.
    if (axis == SDL_CONTROLLER_AXIS_LEFTX) _tilt.setStick(value);
    if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) return;
    int& pointing = axis == SDL_CONTROLLER_AXIS_LEFTX ? _stickX : _stickY;
    // Between 0.3 and 0.6 the old direction stands, so a trembling stick does not step twice.
    // Readings of 0.7, 0.5, 0.7 move the focus once; 0.7, 0.2, 0.7 move it twice. A jump straight
    // from 0.7 to -0.7 also counts as a new push.
    const int now = value > 0.6 ? 1 : value < -0.6 ? -1 : std::abs(value) < 0.3 ? 0 : pointing;
    if (now == pointing) return;
    pointing = now;
    // Coming back to the middle only rearms the stick; it moves nothing.
    if (now == 0) return;
    if (axis == SDL_CONTROLLER_AXIS_LEFTX)
        _focus.move(now > 0 ? Direction::RIGHT : Direction::LEFT);
    else
        _focus.move(now > 0 ? Direction::DOWN : Direction::UP);  // the pad's y axis points down
}

InputMapper::Request InputMapper::handle(const SDL_Event& e, const Letterbox& window) {
    switch (e.type) {
        case SDL_QUIT:
            return Request::QUIT;
        case SDL_MOUSEBUTTONDOWN: {
            if (e.button.button != SDL_BUTTON_LEFT) break;
            engine::Vec2 at(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            // Done before the check below, so a click on the bars hides the focus as well.
            _focus.hide();                                  // a mouse player sees the screens as they are
            // The _mouseDown test keeps a second press from starting another touch under the same
            // id while the first is held.
            if (!window.contains(at) || _mouseDown) break;  // a click on the bars touches nothing
            _mouseDown = true;
            InputFunnel::touchDown(kMouseTouch, window.toFrame(at));
            break;
        }
        case SDL_MOUSEMOTION:
            // There is no contains check here or on release: a drag that leaves the picture still
            // moves and still ends, so the game is not left with a finger down.
            if (_mouseDown)
                InputFunnel::touchMove(kMouseTouch, window.toFrame({static_cast<float>(e.motion.x),
                                                                    static_cast<float>(e.motion.y)}));
            break;
        case SDL_MOUSEBUTTONUP:
            // A press that began on the bars never set _mouseDown, so its release is dropped here.
            if (e.button.button != SDL_BUTTON_LEFT || !_mouseDown) break;
            _mouseDown = false;
            InputFunnel::touchUp(kMouseTouch, window.toFrame({static_cast<float>(e.button.x),
                                                              static_cast<float>(e.button.y)}));
            break;
        case SDL_KEYDOWN:
            // Without the repeat check, holding the key would toggle again and again. A repeat
            // goes on to key, where no table row matches it.
            if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) return Request::TOGGLE_FULLSCREEN;
            if (e.key.keysym.sym == SDLK_F12 && !e.key.repeat) return Request::SCREENSHOT;
            key(e.key, true);
            break;
        case SDL_KEYUP:
            key(e.key, false);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // Here which is a device index, but in the removal event it is an instance id. The map
            // is therefore keyed by the instance id, so that removal can find the pad.
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
                _pads[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
            break;
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto found = _pads.find(e.cdevice.which);
            // A device that was never opened here is not in the map and causes no pause.
            if (found != _pads.end()) {
                SDL_GameControllerClose(found->second);
                _pads.erase(found);
                // A pad that is gone sends no more axis events, so its last push would go on
                // steering unless it is centred here.
                _tilt.setStick(0.0);
                return Request::PAUSE;
            }
            break;
        }
        case SDL_CONTROLLERAXISMOTION:
            // The raw value runs from -32768 to 32767, so full right gives exactly 1 and full left
            // falls a hair past -1.
            stick(static_cast<SDL_GameControllerAxis>(e.caxis.axis), e.caxis.value / 32767.0);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            padButton(static_cast<SDL_GameControllerButton>(e.cbutton.button),
                      e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    // Minimising can bring both events, so the caller may get BACKGROUND twice in
                    // a row.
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
    // The interval is asked for on each update, so a change to it counts from the next one. The
    // readings go out through the funnel, where the listener sees them too.
    _tilt.advance(dt, engine::Device::getAccelerometerInterval(), &InputFunnel::tilt);
}

}  // namespace desktop
