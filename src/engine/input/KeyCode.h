// Key codes delivered to keyboard listeners; the back key is code 8.
#pragma once

namespace engine {

enum class KeyCode : int {
    KEY_NONE = 0,
    KEY_BACK = 8,  // the phone's back key (desktop: Escape, Backspace, gamepad B)
    KEY_MENU = 15,
    KEY_ESCAPE = 57,  // a second key the game treats as back
    KEY_SPACE = 59,
    KEY_LEFT_ARROW = 124,
    KEY_RIGHT_ARROW = 125,
    KEY_UP_ARROW = 126,
    KEY_DOWN_ARROW = 127,
};

}  // namespace engine
