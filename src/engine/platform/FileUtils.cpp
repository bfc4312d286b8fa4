// File access: asset lookup under the search root, whole-file reads, the writable directory.
#include "engine/platform/FileUtils.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"

#ifndef ICICLE_ASSET_DIR
#define ICICLE_ASSET_DIR "assets"
#endif

namespace engine {

namespace {

FileUtils* s_instance = nullptr;

// stat follows symbolic links, so a link to a regular file passes while a directory fails.
bool isRegularFile(const std::string& path) {
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// mkdir -p: creates every missing component of dir.
bool makeDirectories(const std::string& dir) {
    if (dir.empty()) return false;
    std::string partial;
    size_t pos = 0;
    while (pos != std::string::npos) {
        // Searching from pos + 1 steps over a leading '/': "/a/b" yields "/a", then "/a/b" once
        // find returns npos, which also ends the loop.
        pos = dir.find('/', pos + 1);
        partial = dir.substr(0, pos);
        if (partial.empty()) continue;
        // EEXIST is expected for the parents already there.
        if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    struct stat st;
    // EEXIST is also what mkdir reports for a plain file of that name, so the final path must
    // prove to be a directory.
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string defaultWritablePath() {
    // A variable that is unset or empty falls through to the next choice; the last one is relative
    // to the working directory.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/iciclehopper";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/iciclehopper";
    return "./iciclehopper-data";
}

std::string withTrailingSlash(std::string dir) {
    // The result is never empty, which lets getWritablePath cut one character without underflow.
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    if (!s_instance) s_instance = new FileUtils();
    return s_instance;
}

void FileUtils::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

FileUtils::FileUtils()
    : _searchRoot(ICICLE_ASSET_DIR), _writablePath(withTrailingSlash(defaultWritablePath())) {}

void FileUtils::setSearchRoot(const std::string& dir) {
    // Trailing slashes go because resolve adds its own: "/data/assets//" becomes "/data/assets",
    // while a lone "/" stays.
    _searchRoot = dir;
    while (_searchRoot.size() > 1 && _searchRoot.back() == '/') _searchRoot.pop_back();
}

std::string FileUtils::resolve(const std::string& path) const {
    if (path.empty()) return "";
    // An absolute name bypasses the search root; a relative one with an empty root resolves
    // against the working directory.
    if (path[0] == '/') return isRegularFile(path) ? path : "";
    std::string full = _searchRoot.empty() ? path : _searchRoot + "/" + path;
    return isRegularFile(full) ? full : "";
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    std::string full = resolve(filename);
    if (full.empty()) warn("FileUtils: file not found: %s", filename.c_str());
    return full;
}

bool FileUtils::isFileExist(const std::string& path) const {
    // Calls resolve directly, so probing for an optional file logs no warning.
    return !resolve(path).empty();
}

bool FileUtils::getFileData(const std::string& path, std::vector<unsigned char>& out) const {
    // Cleared before anything can fail, so out is empty after every false return and never holds a
    // caller's old bytes.
    out.clear();
    std::string full = fullPathForFilename(path);
    if (full.empty()) return false;
    FILE* f = std::fopen(full.c_str(), "rb");
    if (!f) {
        warn("FileUtils: cannot open %s: %s", full.c_str(), std::strerror(errno));
        return false;
    }
    // Read in blocks rather than trusting a size taken before the read.
    unsigned char buf[64 * 1024];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
    // fread returns 0 both at the end of the file and on an error; ferror tells them apart and
    // must be asked before fclose.
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        warn("FileUtils: read error on %s", full.c_str());
        // Blocks read before the error are dropped, so a truncated file is not taken for a whole
        // one.
        out.clear();
        return false;
    }
    return true;
}

std::vector<unsigned char> FileUtils::getFileData(const std::string& path) const {
    std::vector<unsigned char> out;
    // The result can be ignored because a failed read leaves out empty; an empty file looks the
    // same to this caller.
    getFileData(path, out);
    return out;
}

std::string FileUtils::getStringFromFile(const std::string& path) const {
    std::vector<unsigned char> data;
    if (!getFileData(path, data)) return "";
    return std::string(data.begin(), data.end());
}

void FileUtils::setWritablePath(const std::string& dir) {
    _writablePath = withTrailingSlash(dir);
    if (!makeDirectories(dir)) warn("FileUtils: cannot create writable directory %s", dir.c_str());
}

std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    // "img/a.png" gives "img/", "/a.png" gives "/" and "a.png" gives "".
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string FileUtils::getWritablePath() const {
    // The default directory is created on first use, not at construction.
    std::string dir = _writablePath.substr(0, _writablePath.size() - 1);
    struct stat st;
    // dir is empty when the stored path is just "/", which needs no creating. The check runs on
    // each call, so a directory removed meanwhile is made again; the path is returned even if that
    // fails.
    if (!dir.empty() && ::stat(dir.c_str(), &st) != 0 && !makeDirectories(dir))
        warn("FileUtils: cannot create writable directory %s", dir.c_str());
    return _writablePath;
}

}  // namespace engine
