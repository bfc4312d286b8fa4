// One copy of the game per data folder: two copies would each keep their own idea of the progress
// and save over each other's purchases. The lock is an advisory flock on a file in the folder, held
// for the life of the program and let go by the system however the program ends.
#pragma once

#include <string>

namespace desktop {

class DataFolderLock {
public:
    enum class Result {
        TAKEN,        // this program holds the folder
        HELD,         // another running program holds it
        UNAVAILABLE,  // no lock can be made there (the folder cannot be written, or cannot lock)
    };
    /// The lock file's name in the folder.
    static constexpr const char* kFileName = "iciclehopper.lock";

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    /// Takes the lock of folder (a path ending in '/'), without waiting.
    Result take(const std::string& folder);

private:
    int _fd = -1;
};

}  // namespace desktop
