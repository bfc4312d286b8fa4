// randomRange: one random-device value seeds one MT19937 for one canonical draw.
#include "KZEngine/RandomRange.h"

#include <random>

#include "KZEngine/RandomSeed.h"

float randomRange(float min, float max) {
    std::mt19937 generator(kzRandomDeviceValue());
    const double u = std::generate_canonical<double, 53>(generator);
    return static_cast<float>(u * (static_cast<double>(max) - static_cast<double>(min)) +
                              static_cast<double>(min));
}
