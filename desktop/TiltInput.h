// Tilt from keys and a gamepad stick, shaped like a phone's accelerometer: it ramps towards the
// target, stays within +-1 g, settles at 0 when released, and is read at the accelerometer interval.
#pragma once

#include <functional>

namespace desktop {

class TiltInput {
public:
    /// Seconds for the reading to cover about two thirds of the way to the target.
    static constexpr double kTimeConstant = 0.12;
    /// Stick values smaller than this count as centred.
    static constexpr double kStickDeadZone = 0.15;

    /// Which tilt keys are held (both or neither: no tilt from the keys).
    void setKeys(bool left, bool right);
    /// The stick's horizontal position, -1 (left) .. 1 (right).
    void setStick(double x);
    /// Where the reading is heading: the keys when held, otherwise the stick.
    double target() const;
    /// Whether advancing by dt would take a reading (the moment a new stick position counts).
    bool readingDue(double dt, double interval) const;
    /// The current reading in g.
    double value() const { return _value; }
    /// Advances real time by dt and calls emit(x) once per accelerometer reading due
    /// (one every interval seconds; a long stall yields at most a few readings).
    void advance(double dt, double interval, const std::function<void(double x)>& emit);

private:
    bool _left = false, _right = false;
    double _stick = 0.0;
    double _value = 0.0;
    double _sinceSample = 0.0;
};

}  // namespace desktop
