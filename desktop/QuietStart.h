// Start-up work that libraries comment on: sound and display back-ends print their probing to
// stderr (a missing sound card alone gives a screenful), which a player need not see.
#pragma once

#include <functional>

namespace desktop {

class Terminal;

/// Runs work with stderr held back: the terminal's own lines from that time are written afterwards;
/// what the libraries printed there is dropped, or copied out too when the terminal is verbose.
void runQuietly(const std::function<void()>& work, Terminal& terminal);

}  // namespace desktop
