// Device sensors: the accelerometer switch and its sampling interval.
#pragma once

namespace engine {

class Device {
public:
    /// Turns acceleration events on or off.
    static void setAccelerometerEnabled(bool enabled);
    static bool isAccelerometerEnabled();
    /// Seconds between accelerometer readings (the platform layer samples at this rate).
    static void setAccelerometerInterval(float interval);
    static float getAccelerometerInterval();
};

}  // namespace engine
