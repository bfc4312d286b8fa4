// File access for the engine: asset lookup under a search root, whole-file reads, the writable directory.
#pragma once

#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    /// The process-wide instance, created on first use.
    static FileUtils* getInstance();
    /// Deletes the instance; the next getInstance starts from the defaults again.
    static void destroyInstance();

    /// Sets the asset root that relative names resolve against (default: "assets").
    void setSearchRoot(const std::string& dir);
    /// The asset root, without trailing '/'.
    const std::string& getSearchRoot() const { return _searchRoot; }

    /// Absolute names are kept if they exist; relative ones become root + "/" + name if that exists;
    /// otherwise "" and a log line.
    std::string fullPathForFilename(const std::string& filename) const;
    /// True when the (relative or absolute) name is an existing regular file.
    bool isFileExist(const std::string& path) const;
    /// Reads the whole file into out; false (and a log line) when it cannot be read.
    bool getFileData(const std::string& path, std::vector<unsigned char>& out) const;
    /// Whole file contents; empty when missing.
    std::vector<unsigned char> getFileData(const std::string& path) const;
    /// Whole file contents as text; empty when missing.
    std::string getStringFromFile(const std::string& path) const;

    /// Sets the settings/save directory, creating it (and its parents) if missing.
    void setWritablePath(const std::string& dir);
    /// The writable directory, with a trailing '/'. Default: $XDG_DATA_HOME/iciclehopper or
    /// ~/.local/share/iciclehopper.
    std::string getWritablePath() const;

private:
    FileUtils();
    std::string resolve(const std::string& path) const;

    std::string _searchRoot;
    std::string _writablePath;
};

/// The folder part of path with its trailing '/', or "" when the path names no folder.
std::string folderOf(const std::string& path);

}  // namespace engine
