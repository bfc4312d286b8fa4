// Desktop input mapping: mouse and keys and gamepad to touches, the back key and tilt.
#include "desktop/InputMapper.h"

#include "desktop/InputFunnel.h"
#include "engine/platform/Device.h"

namespace desktop {

InputMapper::~InputMapper() {
    for (auto& pad : _pads) SDL_GameControllerClose(pad.second);
}

void InputMapper::centreTouch(int id, bool pressed) {
    engine::Vec2 centre(_frame.width * 0.5f, _frame.height * 0.5f);
    if (pressed)
        InputFunnel::touchDown(id, centre);
    else
        InputFunnel::touchUp(id, centre);
}

void InputMapper::key(const SDL_KeyboardEvent& e, bool pressed) {
    switch (e.keysym.sym) {
        case SDLK_SPACE:
        case SDLK_UP:
            if (e.repeat) return;
            // Space and Up share one finger: the second key down does not start another touch.
            _centreTouches += pressed ? 1 : -1;
            if (_centreTouches < 0) _centreTouches = 0;
            if (pressed && _centreTouches == 1) centreTouch(kKeyTouch, true);
            if (!pressed && _centreTouches == 0) centreTouch(kKeyTouch, false);
            return;
        case SDLK_LEFT:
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
            if (!e.repeat) InputFunnel::backKey(pressed);
            return;
        default:
            return;
    }
    _tilt.setKeys(_left || _keyLeftAlt, _right || _keyRightAlt);
}

InputMapper::Request InputMapper::handle(const SDL_Event& e, const Letterbox& window) {
    switch (e.type) {
        case SDL_QUIT:
            return Request::QUIT;
        case SDL_MOUSEBUTTONDOWN: {
            if (e.button.button != SDL_BUTTON_LEFT) break;
            engine::Vec2 at(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            if (!window.contains(at) || _mouseDown) break;  // a click on the bars touches nothing
            _mouseDown = true;
            InputFunnel::touchDown(kMouseTouch, window.toFrame(at));
            break;
        }
        case SDL_MOUSEMOTION:
            if (_mouseDown)
                InputFunnel::touchMove(kMouseTouch, window.toFrame({static_cast<float>(e.motion.x),
                                                                    static_cast<float>(e.motion.y)}));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT || !_mouseDown) break;
            _mouseDown = false;
            InputFunnel::touchUp(kMouseTouch, window.toFrame({static_cast<float>(e.button.x),
                                                              static_cast<float>(e.button.y)}));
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
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
                _pads[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
            break;
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto found = _pads.find(e.cdevice.which);
            if (found != _pads.end()) {
                SDL_GameControllerClose(found->second);
                _pads.erase(found);
                _tilt.setStick(0.0);
                return Request::PAUSE;
            }
            break;
        }
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) _tilt.setStick(e.caxis.value / 32767.0);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            bool pressed = e.type == SDL_CONTROLLERBUTTONDOWN;
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A) centreTouch(kPadTouch, pressed);
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B) InputFunnel::backKey(pressed);
            break;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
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
    _tilt.advance(dt, engine::Device::getAccelerometerInterval(), &InputFunnel::tilt);
}

}  // namespace desktop
