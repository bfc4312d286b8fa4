// A scripted touch-and-tilt demo for --autopilot: a tap every 0.8 s at points around the middle
// of the frame, and a slow tilt sweep left and right through the tilt input.
#pragma once

#include "desktop/TiltInput.h"
#include "engine/base/Types.h"

namespace desktop {

class DemoPilot {
public:
    static constexpr double kTapPeriod = 0.8;
    static constexpr double kTapHold = 0.1;
    static constexpr double kSweepPeriod = 6.0;

    explicit DemoPilot(const engine::Size& frameSize) : _frame(frameSize) {}
    /// Advances by dt seconds: taps through the view, steers tilt like a stick.
    void update(double dt, TiltInput& tilt);
    /// Number of taps started so far.
    int taps() const { return _taps; }

private:
    engine::Vec2 tapPoint(int n) const;
    engine::Size _frame;
    double _time = 0.0;
    double _nextTap = kTapPeriod;
    double _release = -1.0;
    int _taps = 0;
    engine::Vec2 _held;
};

}  // namespace desktop
