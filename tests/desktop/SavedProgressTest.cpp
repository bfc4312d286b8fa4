// The real program's saves. Killed with SIGKILL at random moments of autopilot play, each kill
// followed by a start that reads the store: the file parses every time, the older save is converted
// exactly once, and neither coins nor records ever go back. (The autopilot never spends coins: it
// declines continues and backs out of the shops, so its coins can only grow.) And with a data folder
// it cannot write: it says so once and plays on.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "data/UserData.h"
#include "data/UserDefaultManager.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "tests/support/Harness.h"

namespace {

// Starts the program with its output (both streams) going to outputPath.
pid_t spawnProgram(const std::vector<std::string>& args, const std::string& outputPath = "/dev/null") {
    pid_t pid = ::fork();
    if (pid != 0) return pid;
    int out = ::open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(out, 1);
    ::dup2(out, 2);
    ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);  // SDL's run-time loaded drivers, as in the other tests
    std::vector<char*> argv{const_cast<char*>(ICICLE_DESKTOP_EXE)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(ICICLE_DESKTOP_EXE, argv.data());
    ::_exit(127);
}

// The meters of the result screens the program reported (each is reported after its run is saved).
std::vector<long> resultMeters(const std::string& analytics) {
    std::vector<long> meters;
    std::ifstream in(analytics);
    const std::string marker = "\"category\":\"ResultView\",\"action\":\"meter\"";
    for (std::string line; std::getline(in, line);) {
        if (line.find(marker) == std::string::npos) continue;
        size_t at = line.find("\"value\":");
        if (at != std::string::npos) meters.push_back(std::strtol(line.c_str() + at + 8, nullptr, 10));
    }
    return meters;
}

class SavedProgress : public ::testing::Test {
protected:
    void SetUp() override { _dir = harness::makeTempDir(); }
    void TearDown() override { harness::removeTree(_dir); }

    // An older version's save alone in the folder: 500 coins and two nets (900 coins after the
    // conversion), CAPA owned.
    void seedOlderSave() {
        harness::removeTree(_dir);
        std::filesystem::create_directories(_dir);
        engine::FileUtils::getInstance()->setWritablePath(_dir);
        engine::UserDefault::destroyInstance();
        engine::UserDefault* store = engine::UserDefault::getInstance();
        store->setIntegerForKey("coin_number", 500);
        store->setIntegerForKey("net_item", 2);
        store->setBoolForKey("capa_jjing", true);
        engine::UserDefault::destroyInstance();
    }

    long key(const std::map<std::string, std::string>& e, int number) const {
        auto it = e.find(UserDefaultManager::keyName(number));
        if (it == e.end()) return -1;
        if (it->second == "true" || it->second == "false") return it->second == "true";
        return std::strtol(it->second.c_str(), nullptr, 10);
    }
    std::string _dir;
};

TEST_F(SavedProgress, RandomKillsDuringPlayLoseNothingAndDoubleNothing) {
    // Kill moments scale with this machine's speed (a sanitizer build plays several times slower):
    // an uninterrupted program is timed to its first start's save and to the end of its first run.
    int status = 0;
    double startUs = 0, runUs = 0;
    {
        const std::string timing = _dir + "/timing";
        const auto t0 = std::chrono::steady_clock::now();
        auto elapsedUs = [&t0] {
            return static_cast<double>(
                std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0)
                    .count());
        };
        pid_t timed = spawnProgram({"--headless", "--autopilot", "--mute", "--seed", "1", "--frames",
                                    "100000000", "--data-dir", timing});
        while (!std::filesystem::exists(timing + "/UserDefault.xml") && elapsedUs() < 60e6) ::usleep(2000);
        startUs = elapsedUs();
        while (resultMeters(timing + "/analytics.jsonl").empty() && elapsedUs() < 120e6) ::usleep(10000);
        runUs = elapsedUs();
        ::kill(timed, SIGKILL);
        ASSERT_EQ(::waitpid(timed, &status, 0), timed);
        ASSERT_LT(runUs, 120e6) << "the autopilot ended no run in two minutes";
    }
    std::mt19937 rng(20261225);
    long coins = 0, meter = 0, score = 0, tutorial = 0, reportedMeter = 0;
    // ICICLE_SAVE_KILLS sets a longer campaign than the suite's few dozen kills.
    const char* kills = std::getenv("ICICLE_SAVE_KILLS");
    const int kFirstStarts = 8, kKills = kills && std::atoi(kills) > kFirstStarts ? std::atoi(kills) : 32;
    for (int round = 0; round < kKills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        // The first kills each hit a fresh first start somewhere in its start-up; the rest, one
        // store played on and on.
        const bool firstStart = round < kFirstStarts;
        if (firstStart) {
            seedOlderSave();
            coins = 900;
            meter = score = tutorial = reportedMeter = 0;
        }
        std::uniform_real_distribution<double> delayUs(firstStart ? 0 : runUs / 10,
                                                       firstStart ? startUs * 2 : runUs * 3 / 2);
        const std::string seed = std::to_string(rng() % 1000);
        const size_t resultsBefore = resultMeters(_dir + "/analytics.jsonl").size();
        pid_t pid = spawnProgram({"--headless", "--autopilot", "--mute", "--seed", seed, "--frames",
                                  "100000000", "--data-dir", _dir});
        ASSERT_GT(pid, 0);
        // Runs of other seeds last longer than the timed one, and a loaded machine slows down as it
        // goes: every other kill in play first waits (up to 30 s) for a run of this start to end.
        if (!firstStart && round % 2 == 1)
            for (int waited = 0;
                 waited < 3000 && resultMeters(_dir + "/analytics.jsonl").size() == resultsBefore; ++waited)
                ::usleep(10000);
        ::usleep(static_cast<useconds_t>(delayUs(rng)));
        ::kill(pid, SIGKILL);
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the program ended before the kill";
        for (long m : resultMeters(_dir + "/analytics.jsonl")) reportedMeter = std::max(reportedMeter, m);

        pid = spawnProgram({"--headless", "--mute", "--frames", "1", "--data-dir", _dir});
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the reading start failed";

        std::map<std::string, std::string> e;
        ASSERT_TRUE(engine::UserDefault::readFile(_dir + "/UserDefault.xml", e))
            << "the store does not parse";
        for (const auto& f : std::filesystem::directory_iterator(_dir))
            ASSERT_EQ(f.path().filename().string().find(".corrupt"), std::string::npos) << f.path();
        EXPECT_EQ(key(e, UserData::KEY_FORMAT), 1);
        for (int k = UserData::KEY_TOTAL_COIN; k <= UserData::KEY_TUTORIAL; ++k)
            EXPECT_NE(key(e, k), -1) << k;
        EXPECT_EQ(e["coin_number"], "0");
        EXPECT_EQ(e["net_item"], "0");
        EXPECT_EQ(e["capa_jjing"], "false");
        EXPECT_EQ(key(e, UserData::KEY_HAVE_CHARACTER), 1);
        EXPECT_EQ(key(e, UserData::KEY_HAVE_CHARACTER + CHARACTER_CAPA), 1);

        const long nowCoins = key(e, UserData::KEY_TOTAL_COIN),
                   nowMeter = key(e, UserData::KEY_HIGH_TRAVEL_METER),
                   nowScore = key(e, UserData::KEY_HIGH_SCORE), nowTutorial = key(e, UserData::KEY_TUTORIAL);
        EXPECT_GE(nowCoins, coins);
        EXPECT_GE(nowMeter, meter);
        EXPECT_GE(nowScore, score);
        EXPECT_GE(nowTutorial, tutorial);
        EXPECT_GE(nowMeter, reportedMeter) << "a reported result screen's record is gone";
        // A run's records are saved with each other: its score is at least 5 per meter + 5.
        if (nowMeter > 0) {
            EXPECT_GE(nowScore, 5 * nowMeter + 5);
        }
        // Before any run has ended the coins are the converted ones, once.
        if (nowMeter == 0) {
            EXPECT_EQ(nowCoins, 900);
        }
        coins = nowCoins;
        meter = nowMeter;
        score = nowScore;
        tutorial = nowTutorial;
    }
    EXPECT_GT(coins, 900) << "no run ended between the kills: the test saw no saves of play";
    std::printf(
        "[ INFO     ] after %d kills (start-up %.0f ms, first run %.0f ms): %ld coins, high meter %ld, "
        "high score %ld\n",
        kKills, startUs / 1000, runUs / 1000, coins, meter, score);
}

TEST_F(SavedProgress, AnUnwritableDataFolderIsSaidOnceAndThePlayGoesOn) {
    const std::string notAFolder = _dir + "/data";
    std::ofstream(notAFolder) << "a file where the data folder should be";
    const std::string output = _dir + "/output.txt";
    pid_t pid = spawnProgram(
        {"--headless", "--autopilot", "--mute", "--seed", "3", "--frames", "30000", "--data-dir", notAFolder},
        output);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    std::ifstream in(output);
    std::map<std::string, int> said;
    for (std::string line; std::getline(in, line);) ++said[line];
    const std::map<std::string, int> expected = {
        {"iciclehopper: cannot write in the data directory " + notAFolder +
             " (Not a directory); progress, analytics and the run's recording are not kept",
         1},
        {"iciclehopper: ran 30000 frames headless", 1}};
    EXPECT_EQ(said, expected) << "the store, the analytics and the recording each said it again";
}

}  // namespace
