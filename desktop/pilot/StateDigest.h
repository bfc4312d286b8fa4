// One number for where a run stands: if two runs print the same digest they are, as far as
// anyone can tell, the same run. A replay compares it with its recording's.
#pragma once

#include <cstdint>

namespace desktop {

/// FNV-1a over the world of the running scene (the player's position and velocity, the meter,
/// the climbed height, the laid rows), the run's and the saved coins, and the random draws so far.
uint64_t stateDigest();

}  // namespace desktop
