// Where the desktop program finds its assets and puts its files.
#pragma once

#include <string>

namespace desktop {

/// The directory holding the running program, with a trailing '/' ("" when unknown).
std::string executableDir();
/// The asset root: buildAssetDir when the program runs from inside buildDir (the build tree),
/// otherwise <exeDir>/../share/iciclehopper/assets (the installed layout).
std::string assetRootFor(const std::string& exeDir, const std::string& buildDir,
                         const std::string& buildAssetDir);
/// The asset root for this program.
std::string assetRoot();

}  // namespace desktop
