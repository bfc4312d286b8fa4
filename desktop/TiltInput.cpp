// Tilt smoothing: exponential approach per reading, clamped, snapped to rest near zero.
#include "desktop/TiltInput.h"

#include <algorithm>
#include <cmath>

namespace desktop {

namespace {
constexpr int kMaxReadingsPerAdvance = 8;
constexpr double kRest = 0.01;
}  // namespace

void TiltInput::setKeys(bool left, bool right) {
    _left = left;
    _right = right;
}

void TiltInput::setStick(double x) {
    x = std::clamp(x, -1.0, 1.0);
    // Outside the dead zone the stick still reaches the full range.
    double magnitude = std::fabs(x);
    _stick = magnitude < kStickDeadZone
                 ? 0.0
                 : std::copysign((magnitude - kStickDeadZone) / (1.0 - kStickDeadZone), x);
}

double TiltInput::target() const {
    if (_left != _right) return _left ? -1.0 : 1.0;
    return _stick;
}

bool TiltInput::readingDue(double dt, double interval) const {
    return _sinceSample + std::max(0.0, dt) >= (interval > 0.0 ? interval : 1.0 / 60.0);
}

void TiltInput::advance(double dt, double interval, const std::function<void(double x)>& emit) {
    if (interval <= 0.0) interval = 1.0 / 60.0;
    _sinceSample += std::max(0.0, dt);
    int readings = 0;
    double blend = 1.0 - std::exp(-interval / kTimeConstant);
    while (_sinceSample >= interval && readings < kMaxReadingsPerAdvance) {
        _sinceSample -= interval;
        ++readings;
        double goal = target();
        _value = std::clamp(_value + (goal - _value) * blend, -1.0, 1.0);
        if (goal == 0.0 && std::fabs(_value) < kRest) _value = 0.0;
        if (emit) emit(_value);
    }
    if (_sinceSample >= interval) _sinceSample = 0.0;  // dropped, as a stalled sensor would
}

}  // namespace desktop
