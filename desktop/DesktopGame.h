// Runs the game on the desktop the way the host app does: view of the frame size, the native-start
// hook, the start-up hook, the frame loop at 1/60 s, background/foreground hooks, orderly teardown.
#pragma once

#include <functional>

#include "desktop/CommandLine.h"

namespace engine {
class Application;
}

namespace desktop {

/// The exit status when a window was asked for and no display can show one.
constexpr int kExitNoDisplay = 3;
/// The exit status when another copy of the game is running on the same data directory.
constexpr int kExitAlreadyRunning = 4;

/// Creates the game's application object (the native-start hook on the real program).
using AppFactory = std::function<engine::Application*()>;

class Terminal;

/// Runs the game until it ends, the window closes or (headless) the frames are done, telling the
/// terminal what happens; returns the process exit status.
int runDesktopGame(const DesktopOptions& options, const AppFactory& createApp, Terminal& terminal);

}  // namespace desktop
