// Device motion to tilt: the screen's x axis in the device's axes, then the phone glue's sign.
#include "web/DeviceMotion.h"

#include <cmath>

namespace web {

namespace {
constexpr double kStandardGravity = 9.80665;
}

std::optional<double> tiltFromMotion(double x, double y, double z, int screenAngle) {
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return std::nullopt;
    if (x == 0.0 && y == 0.0 && z == 0.0) return std::nullopt;  // an empty reading, not a device at rest
    double screenX = x;
    switch (((screenAngle % 360) + 360) % 360) {
        case 90:
            screenX = -y;
            break;
        case 180:
            screenX = -x;
            break;
        case 270:
            screenX = y;
            break;
        default:
            break;
    }
    // The device reports the force holding it up: its x falls as the right edge goes down.
    return -screenX / kStandardGravity;
}

}  // namespace web
