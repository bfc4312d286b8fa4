// The desktop program's command line: options, parsing and the --help text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace desktop {

/// The frame sizes --window takes: below these the game's screens are too small to use.
constexpr long kSmallestFrameWidth = 320, kSmallestFrameHeight = 480, kLargestFrameSide = 16384;

struct DesktopOptions {
    engine::Size frameSize{640.f, 960.f};  // the device size the game lays itself out for
    bool fullscreen = false;
    bool mute = false;
    std::string dataDir;  // empty: the XDG data directory
    bool headless = false;
    int frames = 0;             // frames to run; 0: 600 headless, until closed in a window
    int screenshotEvery = 0;    // 0: no periodic screenshots
    std::string screenshotDir;  // empty: <data dir>/screenshots
    bool autopilot = false;
    bool autopilotContinue = false;  // the autopilot pays for continues its coins cover
    bool seeded = false;
    uint32_t seed = 0;
    bool verbose = false;
    bool sandboxStore = false;
    bool gles = false;            // --renderer gles: the OpenGL ES 2 renderer instead of SDL's
    bool drawEveryFrame = false;  // headless: draw every frame as a window would, not only screenshots
    std::string recordPath;       // empty: the run is kept as the last run in the data directory
    std::string replayPath;       // a recording to play instead of taking input
    std::string assetDir;         // no option: empty, found from where the program is (a test names its own)
};

struct ParseResult {
    DesktopOptions options;
    bool ok = true;
    bool help = false;
    bool version = false;
    std::string error;  // why parsing failed
};

/// Parses the arguments after the program name.
ParseResult parseCommandLine(const std::vector<std::string>& args);
/// The --version text: the program's name and version, one line.
std::string versionText();
/// The --help text.
std::string usageText();

}  // namespace desktop
