// Settings store: round trips, restarts, kill -9 during saves, injected write failures, damaged files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <random>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "tests/support/TempDir.h"

using engine::UserDefault;

namespace {

// Puts the settings store through restarts, failing disks, damaged files and killed processes, and
// checks that committed values come back. The store is a singleton saved as one XML file with a
// backup beside it, so dropping the instance and asking for it again stands for a program restart.
// A setter outside a batch saves at once; a batch delays this to its end. File operations can be
// replaced by a table of functions, which is how single steps of a save are made to fail. The
// remaining tests work on the files directly or fork real processes.
class UserDefaultTest : public ::testing::Test {
protected:
    // The old instance goes first, so that the one made next takes its file from the new folder.
    void SetUp() override {
        UserDefault::destroyInstance();
        engine::FileUtils::getInstance()->setWritablePath(dir.path());
    }
    // The table is reset before anything else because a test may have installed the address of a
    // local one, which no longer exists by now.
    void TearDown() override {
        UserDefault::setFileOpsForTesting(nullptr);
        UserDefault::destroyInstance();
    }

    // Pointers from earlier getInstance calls are invalid after this, so callers have to take the
    // returned one.
    UserDefault* restart() {
        UserDefault::destroyInstance();
        return UserDefault::getInstance();
    }
    std::string mainFile() const { return dir.file("UserDefault.xml"); }
    // Looks for the part anywhere in the name and only at the top level of the folder. The result
    // is sorted because directory iteration has no fixed order.
    std::vector<std::string> filesNamed(const std::string& part) const {
        std::vector<std::string> found;
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            if (e.path().filename().string().find(part) != std::string::npos)
                found.push_back(e.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }

    harness::TempDir dir;
};

TEST_F(UserDefaultTest, ValuesSurviveARestartAndAbsentKeysGiveDefaults) {
    EXPECT_FALSE(UserDefault::isXMLFileExist());
    EXPECT_EQ(UserDefault::getXMLFilePath(), mainFile());
    auto* ud = UserDefault::getInstance();
    EXPECT_EQ(ud->getIntegerForKey("KEY_1"), 0);
    EXPECT_EQ(ud->getIntegerForKey("KEY_1", -5), -5);
    EXPECT_FALSE(ud->getBoolForKey("KEY_9"));
    EXPECT_TRUE(ud->getBoolForKey("KEY_9", true));
    EXPECT_EQ(ud->getStringForKey("name", "dflt"), "dflt");

    ud->setIntegerForKey("KEY_1", 2147483647);
    ud->setIntegerForKey("KEY_2", -42);
    ud->setBoolForKey("KEY_9", true);
    ud->setBoolForKey("KEY_10", false);
    ud->setStringForKey("name", "Velt");
    // No explicit flush was called: the setters alone have put the file on disk.
    EXPECT_TRUE(UserDefault::isXMLFileExist());
    EXPECT_TRUE(ud->isSaved());

    ud = restart();
    EXPECT_EQ(ud->getIntegerForKey("KEY_1"), 2147483647);
    EXPECT_EQ(ud->getIntegerForKey("KEY_2"), -42);
    EXPECT_TRUE(ud->getBoolForKey("KEY_9"));
    // Passing true as default tells a stored false from a key that was lost.
    EXPECT_FALSE(ud->getBoolForKey("KEY_10", true));
    EXPECT_EQ(ud->getStringForKey("name"), "Velt");
    ud->setIntegerForKey("KEY_1", 3);
    EXPECT_EQ(restart()->getIntegerForKey("KEY_1"), 3);
}

TEST_F(UserDefaultTest, MetacharactersInKeysAndValuesRoundTrip) {
    // The pairs try markup, text that already looks escaped, format specifiers, whitespace that
    // XML readers tend to normalise, control bytes and invalid UTF-8. The length 12 in the control
    // case takes in the literal's closing zero as well, so that value has a zero byte both inside
    // and at its end.
    const std::pair<std::string, std::string> cases[] = {
        {"<key>", "</userDefaultRoot>"},
        {"a&b", "&amp; &lt; &#10;"},
        {"q\"uote", "\"double\" 'single'"},
        {"%s%n", "%s%n%d%x"},
        {"ws key", "line\nbreak\ttab\rcr  two  spaces "},
        {"caf\xc3\xa9", "\xe2\x9d\x84 icicle"},
        {"ctl\x01", std::string("nul\0inside\x02", 12)},
        {"bad\xff", "\xc3\x28 invalid utf-8 \xed\xa0\x80"},
        {"", "empty key"},
        {"empty value", ""},
    };
    auto* ud = UserDefault::getInstance();
    for (const auto& c : cases) ud->setStringForKey(c.first.c_str(), c.second);
    ud = restart();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        // The default "absent" makes a lost key differ from the pair whose value is empty.
        EXPECT_EQ(ud->getStringForKey(c.first.c_str(), "absent"), c.second);
    }
    // Had the written file been unreadable on restart, it would have been set aside under such a
    // name.
    EXPECT_TRUE(filesNamed("corrupt").empty());
}

TEST_F(UserDefaultTest, NewWritablePathIsUsedAfterRestart) {
    UserDefault::getInstance()->setIntegerForKey("where", 1);
    const std::string other = dir.file("other");
    engine::FileUtils::getInstance()->setWritablePath(other);
    // The restart makes the store turn to the new folder, which has no file yet, so the key reads
    // as 0.
    auto* ud = restart();
    EXPECT_EQ(ud->getIntegerForKey("where"), 0);
    ud->setIntegerForKey("where", 2);
    EXPECT_TRUE(std::filesystem::exists(other + "/UserDefault.xml"));
    engine::FileUtils::getInstance()->setWritablePath(dir.path());
    // Back in the first folder the value is still 1: the save of 2 went to the other file alone.
    EXPECT_EQ(restart()->getIntegerForKey("where"), 1);
}

// Failure injection: each mode breaks one step of a save the way a full or failing disk would.
enum class Fail { None, Open, Write, ShortWrite, Fsync, Close, Rename };
// The replacement functions have no parameter for a test's own state, so the chosen failure is
// kept in a global.
Fail g_fail = Fail::None;
// Counts the writes made in ShortWrite mode; it has to be set to 0 before each use, or the first
// short write would not happen.
int g_writes = 0;

// Opening a directory is let through, so the failure hits the data files only. Like the other
// replacements, it sets errno as the real call would on such an error.
int failingOpen(const char* path, int flags, mode_t mode) {
    if (g_fail == Fail::Open && !(flags & O_DIRECTORY)) {
        errno = EACCES;
        return -1;
    }
    return ::open(path, flags, mode);
}
// ShortWrite first accepts at most 20 bytes and then reports a full disk. A save that ignored the
// returned count would take those 20 bytes for the whole file.
ssize_t failingWrite(int fd, const void* buf, size_t count) {
    if (g_fail == Fail::Write) {
        errno = ENOSPC;
        return -1;
    }
    if (g_fail == Fail::ShortWrite) {
        if (g_writes++ == 0) return ::write(fd, buf, std::min<size_t>(count, 20));
        errno = ENOSPC;
        return -1;
    }
    return ::write(fd, buf, count);
}
int failingFsync(int fd) {
    if (g_fail == Fail::Fsync) {
        errno = EIO;
        return -1;
    }
    return ::fsync(fd);
}
// The descriptor is really closed before the error is reported; otherwise each injected failure
// would leak one.
int failingClose(int fd) {
    int r = ::close(fd);
    if (g_fail == Fail::Close) {
        errno = EIO;
        return -1;
    }
    return r;
}
// On failure nothing is moved, so the target keeps its old contents.
int failingRename(const char* from, const char* to) {
    if (g_fail == Fail::Rename) {
        errno = EIO;
        return -1;
    }
    return ::rename(from, to);
}
// The table is filled by position, so the order here must match the members of FileOps. Syncing
// the directory remains the real operation.
const UserDefault::FileOps kFailingOps = {failingOpen,   failingWrite,
                                          failingFsync,  failingClose,
                                          failingRename, UserDefault::realFileOps().syncDirectory};

TEST_F(UserDefaultTest, FailedSaveKeepsOldFileAndMemoryValueThenNextSaveWritesIt) {
    const struct {
        const char* name;
        Fail mode;
        // Text that the log must contain, naming the step that failed.
        const char* logged;
    } cases[] = {
        {"open", Fail::Open, "open of"},
        {"disk full", Fail::Write, "write of"},
        {"short write", Fail::ShortWrite, "write of"},
        {"fsync", Fail::Fsync, "fsync of"},
        {"close", Fail::Close, "close of"},
        {"rename", Fail::Rename, "rename of"},
    };
    UserDefault::setFileOpsForTesting(&kFailingOps);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The failure is switched off before the restart, so that this round starts from a store
        // that can save.
        g_fail = Fail::None;
        auto* ud = restart();
        ud->setIntegerForKey("seq", 1);
        // The committed file with seq 1, against which the file is compared after the failed save.
        const std::string before = harness::readFile(mainFile());

        g_fail = c.mode;
        g_writes = 0;
        engine::LogCapture cap;
        ud->setIntegerForKey("seq", 2);
        EXPECT_TRUE(cap.contains(c.logged));
        EXPECT_FALSE(ud->isSaved());
        // The new value stays in memory although it did not reach the disk.
        EXPECT_EQ(ud->getIntegerForKey("seq"), 2);
        EXPECT_EQ(harness::readFile(mainFile()), before);
        // A failed save also has to remove the temporary file it was writing.
        EXPECT_TRUE(filesNamed(".tmp").empty());

        g_fail = Fail::None;
        // Another key is changed on purpose: the save it causes must also carry the 2 that failed
        // before.
        ud->setBoolForKey("other", true);
        EXPECT_TRUE(ud->isSaved());
        ud = restart();
        EXPECT_EQ(ud->getIntegerForKey("seq"), 2);
        EXPECT_TRUE(ud->getBoolForKey("other"));
    }
    EXPECT_TRUE(filesNamed("corrupt").empty());
}

int g_renames = 0;
// Does the real rename and counts it, which makes the number of committed files visible to the
// test.
int countingRename(const char* from, const char* to) {
    ++g_renames;
    return ::rename(from, to);
}

TEST_F(UserDefaultTest, BatchSavesItsChangesTogetherWhenTheOutermostEnds) {
    UserDefault::FileOps counting = UserDefault::realFileOps();
    // Only the rename is replaced. The table is a local, so it has to stay alive for as long as
    // the store may save through it.
    counting.rename = countingRename;
    UserDefault::setFileOpsForTesting(&counting);
    auto* ud = UserDefault::getInstance();
    ud->setIntegerForKey("coins", 100);
    // Set to 0 after the first save, so only renames from the batches are counted.
    g_renames = 0;
    const std::string before = harness::readFile(mainFile());
    {
        UserDefault::Batch outer;
        ud->setIntegerForKey("coins", 50);
        {
            // The inner batch ends first, but the outer one is still open, so its end must not
            // save.
            UserDefault::Batch inner;
            ud->setIntegerForKey("step", 1);
        }
        EXPECT_EQ(ud->getIntegerForKey("step"), 1);  // applied in memory at once
        EXPECT_EQ(harness::readFile(mainFile()), before);
        EXPECT_EQ(g_renames, 0);
    }
    EXPECT_EQ(g_renames, 2);  // the file and its backup, once
    {
        UserDefault::Batch unchanged;
        // The value is already 50, so this batch changes nothing and no file is renamed when it
        // ends.
        ud->setIntegerForKey("coins", 50);
    }
    EXPECT_EQ(g_renames, 2);
    ud = restart();
    EXPECT_EQ(ud->getIntegerForKey("coins"), 50);
    EXPECT_EQ(ud->getIntegerForKey("step"), 1);
}

TEST_F(UserDefaultTest, AFailedBatchLeavesTheFileBeforeItAndIsSavedWithTheNextChange) {
    UserDefault::setFileOpsForTesting(&kFailingOps);
    g_fail = Fail::None;
    auto* ud = UserDefault::getInstance();
    ud->setIntegerForKey("coins", 100);
    const std::string before = harness::readFile(mainFile());
    g_fail = Fail::Rename;
    {
        // The save takes place, and fails, when this object goes out of scope; the setters inside
        // only change memory.
        UserDefault::Batch purchase;
        ud->setIntegerForKey("coins", 0);
        ud->setIntegerForKey("step", 1);
    }
    EXPECT_FALSE(ud->isSaved());
    // Neither half of the batch reached the disk: the file still says 100 coins and has no step.
    EXPECT_EQ(harness::readFile(mainFile()), before);
    g_fail = Fail::None;
    {
        UserDefault::Batch nothingNew;  // an unsaved store is saved even when the batch changed nothing
    }
    EXPECT_TRUE(ud->isSaved());
    ud = restart();
    // The default -1 tells the stored 0 from a missing key.
    EXPECT_EQ(ud->getIntegerForKey("coins", -1), 0);
    EXPECT_EQ(ud->getIntegerForKey("step"), 1);
}

// The hook is where the browser copies the files out: it must come once per save that reached the
// disk, with the file and its backup already complete, and never for a save that failed.
TEST_F(UserDefaultTest, SavedHookSeesEachCompleteSaveOnce) {
    std::vector<std::string> seen;
    // The hook refers to the local list and to the fixture, so it must be removed before the test
    // ends; TearDown does not do that.
    UserDefault::setSavedHook([&] {
        // Both files are read while the hook runs, which shows what was already on disk at that
        // moment.
        seen.push_back(harness::readFile(mainFile()) + "|" + harness::readFile(mainFile() + ".bak"));
    });
    UserDefault::setFileOpsForTesting(&kFailingOps);
    g_fail = Fail::None;
    auto* ud = UserDefault::getInstance();
    ud->setIntegerForKey("coins", 7);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NE(seen[0].find("coins"), std::string::npos);
    // The main file is compared with itself twice over because the backup must be an exact copy of
    // it.
    EXPECT_EQ(seen[0], harness::readFile(mainFile()) + "|" + harness::readFile(mainFile()));

    g_fail = Fail::Rename;
    ud->setIntegerForKey("coins", 8);
    EXPECT_EQ(seen.size(), 1u) << "a failed save has nothing new to copy";
    g_fail = Fail::None;
    {
        UserDefault::Batch purchase;
        ud->setIntegerForKey("coins", 9);
        ud->setIntegerForKey("step", 1);
    }
    ASSERT_EQ(seen.size(), 2u) << "a batch is one save";
    EXPECT_NE(seen[1].find("value=\"9\""), std::string::npos);
    UserDefault::setSavedHook(nullptr);
}

// The id of a process that has come and gone.
pid_t goneProcess() {
    pid_t pid = ::fork();
    // The child leaves with _exit, so it runs no exit handlers and does not continue with the
    // tests.
    if (pid == 0) ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    // The child has been waited for, so its id is free again; until then a finished process still
    // occupies it.
    return pid;
}

// A temporary file is an unfinished save: once the process writing it has gone it is discarded and
// the committed value stands; while that process runs it may still finish it, so it is left alone.
TEST_F(UserDefaultTest, UnfinishedSavesOfGoneProcessesAreDiscardedAndOthersLeftAlone) {
    UserDefault::getInstance()->setIntegerForKey("seq", 7);
    UserDefault::destroyInstance();
    // The test's own id serves as the one of a process that is surely running.
    const std::string gone = std::to_string(goneProcess()), running = std::to_string(::getpid());
    const struct {
        std::string name;
        bool kept;
    } cases[] = {
        {"UserDefault.xml.tmp", false},  // as versions before per-process names wrote it
        {"UserDefault.xml.bak.tmp", false},
        {"UserDefault.xml.tmp-" + gone + "-0badf00d", false},
        {"UserDefault.xml.bak.tmp-" + gone + "-0badf00d", false},
        {"UserDefault.xml.tmp-" + running + "-0badf00d", true},
        {"UserDefault.xml.bak.tmp-" + running + "-0badf00d", true},
    };
    // The planted text stops in the middle of an entry, as a save cut short would leave it.
    for (const auto& c : cases)
        harness::writeFile(dir.file(c.name),
                           "<?xml version=\"1.0\"?>\n<userDefaultRoot>\n  <entry key=\"seq\" va");
    engine::LogCapture cap;
    // Opening the store does the clearing up, and the 7 shows that none of the planted files
    // replaced the committed one.
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("seq"), 7);
    EXPECT_TRUE(cap.contains("unfinished save"));
    for (const auto& c : cases) EXPECT_EQ(std::filesystem::exists(dir.file(c.name)), c.kept) << c.name;
}

// Two processes saving into one folder at once (two tabs of the browser share a folder so), one of
// them opening the store again and again as a start does: no save fails, and whenever the file is
// read it is whole.
TEST_F(UserDefaultTest, TwoProcessesSavingAtOnceNeverFailASaveNorDamageTheFile) {
    // Filler of 8 KiB makes each save larger and gives the reader below a size by which to
    // recognise a whole file.
    UserDefault::getInstance()->setStringForKey("filler", std::string(8 * 1024, 'x'));
    // The store is dropped before the forks, so that each child opens one of its own instead of
    // inheriting this one.
    UserDefault::destroyInstance();
    // A starting gate: the children block on reading until the last write end is closed. Each
    // child must therefore close its own copy of that end, or the read would never return.
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    pid_t writers[2];
    for (int k = 0; k < 2; ++k) {
        writers[k] = ::fork();
        ASSERT_GE(writers[k], 0);
        if (writers[k] == 0) {
            ::close(go[1]);
            char start;
            // No byte is ever sent. The read returns 0 once the gate opens, and only a negative
            // result is an error.
            if (::read(go[0], &start, 1) < 0) ::_exit(100);
            engine::setLogSink(nullptr);
            int failed = 0;
            for (int i = 1; i <= 300; ++i) {
                // The second writer drops its store at each tenth step, so it opens the folder
                // anew 30 times while the other one is saving.
                if (k == 1 && i % 10 == 0) UserDefault::destroyInstance();
                UserDefault* ud = UserDefault::getInstance();
                ud->setIntegerForKey(k == 0 ? "first" : "second", i);
                // Counts the saves that did not reach the disk. The count becomes the exit status,
                // capped at 99 so that it cannot be mistaken for 100, the failed read, or 200, an
                // abnormal end.
                failed += ud->isSaved() ? 0 : 1;
            }
            ::_exit(std::min(failed, 99));
        }
    }
    ::close(go[0]);
    ::close(go[1]);  // both start
    // A status of -1 marks a child that is still running.
    int unreadable = 0, statuses[2] = {-1, -1}, running = 2;
    while (running > 0) {
        std::map<std::string, std::string> entries;
        // The map is new in each round, so the filler can only come from this read; a wrong size
        // counts as a damaged file too.
        if (!UserDefault::readFile(mainFile(), entries) || entries["filler"].size() != 8 * 1024) ++unreadable;
        for (int k = 0; k < 2; ++k) {
            int status = 0;
            // WNOHANG keeps the parent reading while the children write. A child whose status is
            // known is skipped, since it cannot be waited for twice.
            if (statuses[k] < 0 && ::waitpid(writers[k], &status, WNOHANG) == writers[k]) {
                statuses[k] = WIFEXITED(status) ? WEXITSTATUS(status) : 200;
                --running;
            }
        }
    }
    EXPECT_EQ(statuses[0], 0) << "failed saves of the first";
    EXPECT_EQ(statuses[1], 0) << "failed saves of the second";
    EXPECT_EQ(unreadable, 0);
    EXPECT_TRUE(filesNamed(".tmp").empty());
    EXPECT_TRUE(filesNamed("corrupt").empty());
}

TEST_F(UserDefaultTest, DamagedFileIsKeptAsideAndBackupRestored) {
    using Damage = std::string (*)(const std::string& good);
    // Each entry turns the good file into a damaged one. The lambdas capture nothing, which is
    // what lets them convert to the plain function pointer type.
    const struct {
        const char* name;
        Damage damage;
    } cases[] = {
        {"empty", [](const std::string&) { return std::string(); }},
        {"truncated mid-entry", [](const std::string& g) { return g.substr(0, 60); }},
        {"missing closing root", [](const std::string& g) { return g.substr(0, g.rfind("</")); }},
        {"binary garbage", [](const std::string&) { return std::string("\0\1\xff garbage", 11); }},
        {"other document", [](const std::string&) { return std::string("<plist><dict/></plist>"); }},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* ud = restart();
        // The value differs in each round, 40, 41 and so on, so a restored value cannot be a
        // leftover of the round before.
        ud->setIntegerForKey("seq", 40 + n);
        ud->setStringForKey("name", "kept");
        UserDefault::destroyInstance();

        // The good text is kept to compare with what the recovery writes back.
        const std::string good = harness::readFile(mainFile());
        const std::string damaged = c.damage(good);
        harness::writeFile(mainFile(), damaged);

        engine::LogCapture cap;
        ud = UserDefault::getInstance();
        EXPECT_EQ(ud->getIntegerForKey("seq"), 40 + n);
        EXPECT_EQ(ud->getStringForKey("name"), "kept");
        EXPECT_TRUE(cap.contains("cannot read"));
        EXPECT_TRUE(cap.contains("restored settings from backup"));
        ++n;
        // The number was raised just before, so the first round expects suffix 1. Files set aside
        // earlier stay in the folder and the numbering goes on after them.
        const std::string aside = mainFile() + ".corrupt-" + std::to_string(n);
        ASSERT_TRUE(std::filesystem::exists(aside));
        // The damaged bytes are kept exactly as they were found.
        EXPECT_EQ(harness::readFile(aside), damaged);
        // The restored copy is written back as the main file at once.
        EXPECT_EQ(harness::readFile(mainFile()), good);
    }
}

TEST_F(UserDefaultTest, DamagedFileWithoutBackupIsKeptAsideBeforeDefaultsAreSaved) {
    auto* ud = UserDefault::getInstance();
    ud->setIntegerForKey("coins", 500);
    UserDefault::destroyInstance();
    const std::string truncated = harness::readFile(mainFile()).substr(0, 70);
    harness::writeFile(mainFile(), truncated);
    // An empty backup cannot be read either, which leaves nothing to restore from.
    harness::writeFile(mainFile() + ".bak", "");

    engine::LogCapture cap;
    ud = UserDefault::getInstance();
    // With -1 as default, the result shows that no part of the cut file was taken over.
    EXPECT_EQ(ud->getIntegerForKey("coins", -1), -1);
    EXPECT_TRUE(cap.contains("starting with defaults"));
    ud->setIntegerForKey("coins", 1);
    // Saving the new value must not overwrite the damaged file, which may be all that is left of
    // the old settings.
    EXPECT_EQ(harness::readFile(mainFile() + ".corrupt-1"), truncated);
    EXPECT_TRUE(std::filesystem::exists(mainFile() + ".bak.corrupt-1"));
    EXPECT_EQ(restart()->getIntegerForKey("coins"), 1);
}

TEST_F(UserDefaultTest, AHugeFileIsRefusedUnreadAndTheBackupRestored) {
    UserDefault::getInstance()->setIntegerForKey("seq", 7);
    UserDefault::destroyInstance();
    // The shift is done on uintmax_t because 2 << 30 does not fit into a 32-bit int. The size,
    // 2147483648, is 32 times the bound of 67108864 named in the log line.
    std::filesystem::resize_file(mainFile(), std::uintmax_t{2} << 30);  // sparse: 2 GiB of nothing
    EXPECT_FALSE(UserDefault::isWithinSizeBound(mainFile()));

    engine::LogCapture cap;
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("seq"), 7);
    EXPECT_TRUE(cap.contains("cannot read " + mainFile() + " (larger than 67108864 bytes)"))
        << testing::PrintToString(cap.lines());
    // The file was moved aside with its full size; the main name now holds a small file again.
    EXPECT_EQ(std::filesystem::file_size(mainFile() + ".corrupt-1"), std::uintmax_t{2} << 30);
    EXPECT_TRUE(UserDefault::isWithinSizeBound(mainFile()));
    // A file that does not exist does not count as within the bound.
    EXPECT_FALSE(UserDefault::isWithinSizeBound(mainFile() + ".missing"));
}

TEST_F(UserDefaultTest, MissingMainFileFallsBackToBackup) {
    UserDefault::getInstance()->setIntegerForKey("seq", 9);
    UserDefault::destroyInstance();
    // Only the main file goes; its backup from the same save stays and has to supply the value.
    std::filesystem::remove(mainFile());
    engine::LogCapture cap;
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("seq"), 9);
    EXPECT_TRUE(cap.contains("backup"));
}

// A child process saves an increasing counter in a loop and is killed with SIGKILL at a random moment;
// the store must then hold the last value the child finished saving, or the one it was saving.
TEST_F(UserDefaultTest, KilledWhileSavingKeepsValueBeforeOrAfter) {
    // The filler of 16 KiB lengthens each save and so raises the chance that a kill lands inside
    // one.
    const std::string filler(16 * 1024, 'x');
    {
        auto* ud = UserDefault::getInstance();
        ud->setStringForKey("filler", filler);
        ud->setIntegerForKey("seq", 0);
        UserDefault::destroyInstance();
    }
    // The fixed seed repeats the same delays in each run, though where in a save the kill lands
    // still depends on timing.
    std::mt19937 rng(12345);
    // Microseconds, so the child is killed up to 4 ms after its first reported save.
    std::uniform_int_distribution<int> delayUs(0, 4000);
    int lastSeen = 0;
    const int kills = 80;
    for (int round = 0; round < kills; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            engine::setLogSink(nullptr);
            auto* ud = UserDefault::getInstance();
            int seq = ud->getIntegerForKey("seq");
            for (int i = 0; i < 100000; ++i) {
                ++seq;
                ud->setIntegerForKey("seq", seq);
                // The number is sent only after the setter has returned, so what the parent reads
                // is a save that has finished.
                if (::write(fds[1], &seq, sizeof seq) != sizeof seq) break;
            }
            ::_exit(0);
        }
        ::close(fds[1]);
        // Starts from the value of the round before, in case the child is gone before it reports
        // anything.
        int done = lastSeen, v;
        // Blocks until the child has finished one save, so that the delay does not run out while
        // the child is still starting.
        ssize_t got = ::read(fds[0], &v, sizeof v);  // the child is in its loop
        if (got == sizeof v) done = v;
        ::usleep(static_cast<useconds_t>(delayUs(rng)));
        ::kill(pid, SIGKILL);
        // Once the child is gone, the rest of the pipe is read for its last report. This ends
        // because the parent closed its own write end earlier, leaving none open.
        int status = 0;
        ::waitpid(pid, &status, 0);
        while (::read(fds[0], &v, sizeof v) == sizeof v) done = v;
        ::close(fds[0]);

        SCOPED_TRACE("round " + std::to_string(round));
        engine::LogCapture cap;
        auto* ud = UserDefault::getInstance();
        const int seq = ud->getIntegerForKey("seq", -1);
        // With 57 as the last report, 57 is right if the kill came before the next save was
        // committed, and 58 if it came after that but before the report.
        EXPECT_TRUE(seq == done || seq == done + 1) << "stored " << seq << ", last finished " << done;
        EXPECT_EQ(ud->getStringForKey("filler"), filler);
        EXPECT_FALSE(cap.contains("cannot read"));
        UserDefault::destroyInstance();
        // The next child continues from the stored value, so this is also the lower limit for its
        // reports.
        lastSeen = seq;
    }
    // Each round waits for at least one save, so 80 rounds give at least 80; a larger number shows
    // that children got beyond their first save.
    EXPECT_GT(lastSeen, kills);  // the child did make progress between kills
    EXPECT_TRUE(filesNamed("corrupt").empty());
    // Temporary files left by the killed children have been cleared when the store was opened
    // again.
    EXPECT_TRUE(filesNamed(".tmp").empty());
}

}  // namespace
