// The accelerometer as the game wants it, from a browser's device motion: x in g, growing as the
// screen's right edge goes down, whichever way the device is turned.
#pragma once

#include <optional>

namespace web {

/// The tilt of one device motion reading: accelerationIncludingGravity (m/s^2, the device's own axes,
/// which browsers give as Android does) seen from a screen turned screenAngle degrees counter-clockwise
/// from the device's natural orientation (screen.orientation.angle). Nothing when the reading holds
/// no values (a browser without a sensor sends them empty).
std::optional<double> tiltFromMotion(double x, double y, double z, int screenAngle);

}  // namespace web
