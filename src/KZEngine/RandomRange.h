// Uniform float draw between two bounds, freshly seeded from the random device for every call.
#pragma once

/// A float in [min, max): a new Mersenne twister seeded with one random-device value per call.
float randomRange(float min, float max);
