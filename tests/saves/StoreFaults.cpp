/*
 * Puts a scripted layer between the settings store and its real file operations. Each scripted
 * function records its call, checks whether the plan breaks it, and then either fails with the
 * planned errno or passes the call on. The plan, the recorded calls and the disk-full mark are
 * globals, because plain function pointers carry no object; two StoreIo objects at once would
 * therefore overwrite each other. Reading a state back goes through the store's own reader.
 */
#include "tests/saves/StoreFaults.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "engine/platform/UserDefault.h"

namespace saves {

namespace {

using engine::UserDefault;

FaultPlan g_plan;
std::vector<Call> g_calls;
bool g_diskFull = false;  // after a short write: the rest of that save finds the disk full

// Counts the call; true when it is the one to break (a kill never returns).
bool breaks(Call call) {
    g_calls.push_back(call);
    // The call is already in the list, so the index starts at 1: with at = 3 two calls pass and
    // the third breaks. An index of 0 never matches.
    if (static_cast<int>(g_calls.size()) != g_plan.at) return false;
    if (g_plan.fault == Fault::Kill) ::kill(::getpid(), SIGKILL);
    return g_plan.fault == Fault::Error || (g_plan.fault == Fault::ShortWrite && call == Call::Write);
}

int scriptedOpen(const char* path, int flags, mode_t mode) {
    // A new open begins the next file, which finds room again.
    g_diskFull = false;
    if (breaks(Call::Open)) {
        errno = g_plan.error;
        return -1;
    }
    return UserDefault::realFileOps().open(path, flags, mode);
}

ssize_t scriptedWrite(int fd, const void* buf, size_t count) {
    if (breaks(Call::Write)) {
        if (g_plan.fault == Fault::ShortWrite && count > 1) {
            g_diskFull = true;
            // The store sees a successful but short write: of 101 bytes, 50 are stored. When it
            // writes the rest, the disk-full mark makes that fail.
            return UserDefault::realFileOps().write(fd, buf, count / 2);
        }
        errno = g_plan.error;
        return -1;
    }
    if (g_diskFull) {
        errno = ENOSPC;
        return -1;
    }
    return UserDefault::realFileOps().write(fd, buf, count);
}

int scriptedFsync(int fd) {
    if (breaks(Call::Fsync)) {
        errno = g_plan.error;
        return -1;
    }
    return UserDefault::realFileOps().fsync(fd);
}

int scriptedClose(int fd) {
    const bool broken = breaks(Call::Close);
    // The descriptor is really closed even when a failure is reported; otherwise each broken close
    // would leak one.
    int result = UserDefault::realFileOps().close(fd);
    if (!broken) return result;
    errno = g_plan.error;
    return -1;
}

int scriptedRename(const char* from, const char* to) {
    if (breaks(Call::Rename)) {
        errno = g_plan.error;
        return -1;
    }
    return UserDefault::realFileOps().rename(from, to);
}

int scriptedSyncDirectory(const char* dir) {
    if (breaks(Call::SyncDirectory)) {
        errno = g_plan.error;
        return -1;
    }
    return UserDefault::realFileOps().syncDirectory(dir);
}

const UserDefault::FileOps kScripted = {scriptedOpen,  scriptedWrite,  scriptedFsync,
                                        scriptedClose, scriptedRename, scriptedSyncDirectory};

}  // namespace

const char* callName(Call call) {
    // Indexed by the enum's value, so the order must follow Call.
    static const char* const kNames[] = {"open", "write", "fsync", "close", "rename", "directory sync"};
    return kNames[static_cast<int>(call)];
}

StoreIo::StoreIo(const FaultPlan& plan) {
    g_plan = plan;
    g_calls.clear();
    g_diskFull = false;
    UserDefault::setFileOpsForTesting(&kScripted);
}

StoreIo::~StoreIo() {
    // The recorded calls stay until the next StoreIo is made.
    UserDefault::setFileOpsForTesting(nullptr);
    g_plan = FaultPlan();
}

const std::vector<Call>& StoreIo::calls() const {
    return g_calls;
}

StoreState readState(const std::string& path) {
    StoreState state;
    struct stat st;
    // lstat does not follow links, so a dangling link counts as existing but not as readable.
    state.exists = ::lstat(path.c_str(), &st) == 0;
    if (state.exists) state.readable = UserDefault::readFile(path, state.entries);
    return state;
}

std::string describe(const StoreState& state) {
    if (!state.exists) return "missing";
    if (!state.readable) return "unreadable";
    std::string text = "{";
    for (const auto& kv : state.entries) text += " " + kv.first + "=" + kv.second;
    return text + " }";
}

}  // namespace saves
