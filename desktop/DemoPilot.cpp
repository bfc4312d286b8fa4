// The demo pilot's script: fixed in time, so a seeded run repeats exactly.
#include "desktop/DemoPilot.h"

#include <cmath>

#include "desktop/InputMapper.h"

namespace desktop {

namespace {
constexpr int kPilotTouch = 9;
}

engine::Vec2 DemoPilot::tapPoint(int n) const {
    // Mostly the centre, now and then a little off it, in view coordinates (y down).
    static const float kOffsets[5][2] = {{0.f, 0.f}, {0.f, 0.15f}, {-0.2f, 0.f}, {0.2f, 0.f}, {0.f, -0.1f}};
    const float* o = kOffsets[n % 5];
    return {_frame.width * (0.5f + o[0]), _frame.height * (0.5f + o[1])};
}

void DemoPilot::update(double dt, TiltInput& tilt) {
    _time += dt;
    if (_release >= 0.0 && _time >= _release) {
        InputMapper::touchUp(kPilotTouch, _held);
        _release = -1.0;
    }
    if (_time >= _nextTap && _release < 0.0) {
        _held = tapPoint(_taps++);
        InputMapper::touchDown(kPilotTouch, _held);
        _release = _time + kTapHold;
        _nextTap += kTapPeriod;
    }
    tilt.setStick(0.8 * std::sin(2.0 * 3.14159265358979 * _time / kSweepPeriod));
}

}  // namespace desktop
