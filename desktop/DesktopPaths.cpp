// Asset root selection: installed tree or build tree, found from where the program lives.
#include "desktop/DesktopPaths.h"

#include <SDL.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace desktop {

namespace {
// Locates the asset root from the running program's own directory and checks where files can be
// written. assetRoot feeds executableDir into assetRootFor, which cleans both candidate paths here
// before testing them. The functions keep no state, so each call asks the system afresh.
std::string normalised(const std::string& path) {
    std::error_code ignored;
    std::filesystem::path p = std::filesystem::weakly_canonical(std::filesystem::path(path), ignored);
    std::string s = p.lexically_normal().string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}
}  // namespace

std::string executableDir() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    // SDL gives the string to the caller to free, so it is copied before SDL_free releases it.
    std::string dir = base;
    SDL_free(base);
    return dir;
}

std::string assetRootFor(const std::string& exeDir) {
    std::string installed = normalised(exeDir + "/../share/iciclehopper/assets");
    // For example /x/build/desktop/ gives /x/build/desktop//../assets, which normalises to
    // /x/build/assets.
    std::string buildTree = normalised(exeDir + "/../assets");
    std::error_code ignored;
    if (!std::filesystem::is_directory(installed, ignored) &&
        std::filesystem::is_directory(buildTree, ignored))
        return buildTree;
    return installed;
}

std::string freshScreenshotName(const std::string& dir, std::time_t when) {
    // The stamp takes 28 characters and a terminator with a four-digit year, so it fits in 32
    // bytes.
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "iciclehopper-%Y%m%d-%H%M%S", std::localtime(&when));
    std::string name = std::string(stamp) + ".png";
    for (int n = 2; std::filesystem::exists(dir + "/" + name); ++n)
        name = std::string(stamp) + "-" + std::to_string(n) + ".png";
    return name;
}

std::string assetRoot() {
    return assetRootFor(executableDir());
}

std::string whyUnwritable(const std::string& dir) {
    std::error_code failed;
    // A file in its place is said the same way whichever C++ library makes the directories.
    if (std::filesystem::exists(dir, failed) && !std::filesystem::is_directory(dir, failed))
        return std::strerror(ENOTDIR);
    std::filesystem::create_directories(dir, failed);
    if (failed) return failed.message();
    // Adding a file needs both write and search permission on the directory.
    if (::access(dir.c_str(), W_OK | X_OK) != 0) return std::strerror(errno);
    return "";
}

}  // namespace desktop
