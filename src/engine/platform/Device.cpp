/*
 * Holds the accelerometer switch, off at the start, and its interval, 1/60 s by default; setters
 * only store, and GLView::handleAcceleration checks the switch before dispatching.
 */
#include "engine/platform/Device.h"

namespace engine {

namespace {
bool g_accelerometerEnabled = false;
float g_accelerometerInterval = 1.f / 60.f;
}  // namespace

void Device::setAccelerometerEnabled(bool enabled) {
    g_accelerometerEnabled = enabled;
}
bool Device::isAccelerometerEnabled() {
    return g_accelerometerEnabled;
}
void Device::setAccelerometerInterval(float interval) {
    g_accelerometerInterval = interval;
}
float Device::getAccelerometerInterval() {
    return g_accelerometerInterval;
}

}  // namespace engine
