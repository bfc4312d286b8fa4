// The data folder's lock: flock(LOCK_EX | LOCK_NB) on a file that stays in the folder. Nothing is
// written into it and it is never removed, so no copy can unlink a lock another has just taken.
#include "desktop/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace desktop {

DataFolderLock::~DataFolderLock() {
    if (_fd >= 0) ::close(_fd);
}

DataFolderLock::Result DataFolderLock::take(const std::string& folder) {
    if (_fd >= 0) return Result::TAKEN;
    const std::string path = folder + kFileName;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return Result::UNAVAILABLE;
    int locked;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return held ? Result::HELD : Result::UNAVAILABLE;
    }
    _fd = fd;
    return Result::TAKEN;
}

}  // namespace desktop
