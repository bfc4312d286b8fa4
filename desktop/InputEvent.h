// One input the desktop hands the game (a touch, the back key, a tilt reading, a lifecycle change)
// or one answer of the host: what the input funnel sends and a recording keeps.
#pragma once

#include "engine/base/Types.h"

namespace desktop {

/// One input to the game, or one answer of the host.
struct InputEvent {
    enum class Kind {
        TOUCH_DOWN,
        TOUCH_MOVE,
        TOUCH_UP,
        BACK_DOWN,
        BACK_UP,
        TILT,
        BACKGROUND,
        FOREGROUND,
        HOST
    };
    Kind kind = Kind::TILT;
    int id = 0;         // TOUCH_*: the finger; HOST: the answer's kind (DesktopHost::Answer::Kind)
    engine::Vec2 at;    // TOUCH_*: view coordinates (pixels, y down)
    double tilt = 0.0;  // TILT: the accelerometer's x in g
    int value = 0;      // HOST: the answer's value
};

}  // namespace desktop
