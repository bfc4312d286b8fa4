// A small tmpfs of the test's own (64 KiB), to meet a full disk for real; mounting needs root or
// CAP_SYS_ADMIN, and a test without them skips, saying why.
#pragma once

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "tests/support/Harness.h"

namespace harness {

class SmallFileSystem {
public:
    explicit SmallFileSystem(unsigned long flags = 0) : _dir(makeTempDir()) {
        if (::mount("tmpfs", _dir.c_str(), "tmpfs", flags, "size=64k,nr_inodes=64") == 0)
            _mounted = true;
        else
            _why = std::strerror(errno);
    }
    ~SmallFileSystem() {
        if (_mounted) ::umount2(_dir.c_str(), MNT_DETACH);
        removeTree(_dir);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool mounted() const { return _mounted; }
    const std::string& why() const { return _why; }
    const std::string& dir() const { return _dir; }

private:
    std::string _dir;
    bool _mounted = false;
    std::string _why;
};

}  // namespace harness
