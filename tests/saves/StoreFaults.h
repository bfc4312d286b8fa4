// The settings store's file calls, counted and scripted: the N-th call can fail with an errno, write
// short, or kill the process, so a test can break a save at every step it takes.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace saves {

enum class Call { Open, Write, Fsync, Close, Rename, SyncDirectory };
const char* callName(Call call);

enum class Fault {
    None,
    Error,       // the call fails with the plan's errno (close still closes)
    ShortWrite,  // a write stores half its bytes; the next write of the save fails with ENOSPC
    Kill,        // SIGKILL before the call runs
};

struct FaultPlan {
    int at = 0;  // 1-based index of the call to break; 0: none
    Fault fault = Fault::None;
    int error = 0;
};

/// Installs the counting file calls for its lifetime (one at a time), then restores the real ones.
class StoreIo {
public:
    explicit StoreIo(const FaultPlan& plan = FaultPlan());
    ~StoreIo();
    StoreIo(const StoreIo&) = delete;
    StoreIo& operator=(const StoreIo&) = delete;

    /// The calls made so far, in order.
    const std::vector<Call>& calls() const;
};

/// A settings file as the store reads it; missing (no file) is a state of its own.
struct StoreState {
    bool exists = false;
    bool readable = false;
    std::map<std::string, std::string> entries;
    bool operator==(const StoreState& o) const {
        return exists == o.exists && readable == o.readable && entries == o.entries;
    }
};
StoreState readState(const std::string& path);
/// "missing", "unreadable" or the entries, for failure messages.
std::string describe(const StoreState& state);

}  // namespace saves
