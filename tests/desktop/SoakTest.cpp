// The real program playing by itself, muted, for a long time: its memory stays flat, and it keeps
// climbing (a soak of a game standing still would measure nothing).
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/AddressSanitizer.h"
#include "tests/support/Harness.h"

namespace {

constexpr long kLongRunFrames = 2000000;
// Peak resident memory may grow this much from a tenth of the run to its end: start-up, the map
// cache and the allocator's pools are all in place well before the tenth.
constexpr long kAllowedGrowthKb = 2048;

struct Played {
    bool exitedCleanly = false;
    long peakRssKb = 0;
    std::string output;
};

// Runs the program headless with the autopilot for frames frames, reporting what the runs did
// (--verbose); its peak resident memory and what it said.
// The seed's first death comes early (before frame 1500), so the tenth has already loaded the
// pictures of the continue popup and the result screen; a seed whose first run lasts past the
// tenth counts those pictures as growth.
Played playMuted(long frames, const std::string& dataDir) {
    std::vector<std::string> args = {
        ICICLE_DESKTOP_EXE, "--headless",           "--autopilot", "--mute", "--verbose", "--seed", "16",
        "--frames",         std::to_string(frames), "--data-dir",  dataDir};
    const std::string said = dataDir + ".out";
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    Played run;
    pid_t child = fork();
    if (child < 0) return run;
    if (child == 0) {
        if (std::freopen(said.c_str(), "w", stderr) && std::freopen("/dev/null", "w", stdout))
            execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) return run;
    run.exitedCleanly = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.peakRssKb = usage.ru_maxrss;
    std::ifstream in(said);
    run.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return run;
}

TEST(Soak, MutedAutopilotMemoryStaysFlatOverALongRun) {
#if ICICLE_ADDRESS_SANITIZER
    GTEST_SKIP() << "resident memory under the address sanitizer measures its quarantine, not the game";
#endif
    const std::string dir = harness::makeTempDir();
    const Played tenth = playMuted(kLongRunFrames / 10, dir + "/tenth");
    const Played whole = playMuted(kLongRunFrames, dir + "/whole");
    harness::removeTree(dir);
    ASSERT_TRUE(tenth.exitedCleanly);
    ASSERT_TRUE(whole.exitedCleanly);
    // The run report's lines; a climb that stood still a minute is one of them.
    EXPECT_NE(whole.output.find("iciclehopper: runs "), std::string::npos) << whole.output.substr(0, 2000);
    EXPECT_EQ(whole.output.find("the climb stood still"), std::string::npos)
        << whole.output.substr(whole.output.find("the climb stood still"), 200);
    RecordProperty("peak_rss_kb_tenth", static_cast<int>(tenth.peakRssKb));
    RecordProperty("peak_rss_kb_whole", static_cast<int>(whole.peakRssKb));
    EXPECT_LE(whole.peakRssKb - tenth.peakRssKb, kAllowedGrowthKb)
        << "peak resident memory " << tenth.peakRssKb << " KB after " << kLongRunFrames / 10 << " frames, "
        << whole.peakRssKb << " KB after " << kLongRunFrames;
}

}  // namespace
