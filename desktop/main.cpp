// The desktop program: parses the command line and runs the game through the native-start hook.
#include <iostream>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/NativeStart.h"
#include "desktop/CommandLine.h"
#include "desktop/DesktopGame.h"
#include "desktop/Terminal.h"

// Settles the command line before the game is started: a parse error exits with 2, while version
// and help print and exit with 0, version winning when both are set. Otherwise the game's result
// becomes the exit code.
int main(int argc, char** argv) {
    desktop::ParseResult parsed = desktop::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.ok) {
        std::cerr << desktop::kProgramName << ": " << parsed.error << "\n\n" << desktop::usageText();
        return 2;
    }
    if (parsed.version) {
        std::cout << desktop::versionText();
        return 0;
    }
    if (parsed.help) {
        std::cout << desktop::usageText();
        return 0;
    }
    // Either the option or the environment turns it on; merged before Terminal is built, which
    // keeps its own copy.
    parsed.options.verbose = parsed.options.verbose || desktop::verboseFromEnvironment();
    desktop::Terminal terminal(std::cout, std::cerr, parsed.options.verbose);
    return desktop::runDesktopGame(
        parsed.options, [] { return static_cast<engine::Application*>(nativeStart()); }, terminal);
}
