// Start-up work that libraries comment on: sound and display back-ends print their probing to
// stderr (a missing sound card alone gives a screenful), which a player need not see.
#pragma once

#include <functional>

namespace desktop {

/// Runs work with stderr held back. Afterwards the engine's own log lines from that time are
/// written out; anything else printed there is dropped, or written out too when verbose.
void runQuietly(const std::function<void()>& work, bool verbose);

}  // namespace desktop
