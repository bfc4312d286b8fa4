// Where the desktop program finds its assets and puts its files.
#pragma once

#include <ctime>
#include <string>

namespace desktop {

/// The directory holding the running program, with a trailing '/' ("" when unknown).
std::string executableDir();
/// The asset root for a program in exeDir: <exeDir>/../share/iciclehopper/assets where that exists
/// (installed), else <exeDir>/../assets where that exists (the build tree: build/desktop/ and
/// build/assets), else the installed place.
std::string assetRootFor(const std::string& exeDir);
/// A screenshot file name for the moment when that no file in dir has yet:
/// "iciclehopper-YYYYMMDD-HHMMSS.png", then "...-HHMMSS-2.png" and so on within the same second.
std::string freshScreenshotName(const std::string& dir, std::time_t when);
/// The asset root for this program.
std::string assetRoot();
/// Makes the directory dir (and its parents) if needed: why files cannot be written in it, in the
/// system's words ("Not a directory"), or "" when they can.
std::string whyUnwritable(const std::string& dir);

}  // namespace desktop
