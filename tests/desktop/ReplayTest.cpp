// Recording and replaying runs of the real program: a replay ends in the state its recording did,
// headless or in a window, and a damaged recording is refused with a clear message.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>

#include "desktop/Recording.h"
#include "tests/desktop/ProgramRun.h"
#include "tests/support/Harness.h"
#include "tests/support/SmallFileSystem.h"

namespace {

using desktop_test::ProgramRun;
using desktop_test::runProgram;
namespace fs = std::filesystem;

// The 16 hex digits a run prints for its final state, or an empty string when it printed none. Two
// missing digests would compare equal, so the first test rules out an empty one before it
// compares.
std::string digestOf(const ProgramRun& run) {
    std::smatch m;
    std::regex line("state digest: ([0-9a-f]{16})");
    return std::regex_search(run.output, m, line) ? m[1].str() : "";
}

// Binary, so that offsets found in the text are offsets in the file. A file that cannot be opened
// reads as empty text.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeText(const std::string& path, const std::string& text) {
    // The temporary stream is closed at the end of the statement, so the file is complete before a
    // program is started on it. Earlier content is replaced.
    std::ofstream(path, std::ios::binary) << text;
}

// The summary line of --verbose: "runs N (m: ...), deaths N, continues N"; "fevers" counts the
// "fever at N m" lines.
int reported(const ProgramRun& run, const std::string& what) {
    if (what == "fevers") {
        std::regex fever("fever at [0-9]+ m");
        // The distance between the first match and the end iterator is the number of matches, 0
        // when there was no fever.
        return static_cast<int>(std::distance(
            std::sregex_iterator(run.output.begin(), run.output.end(), fever), std::sregex_iterator()));
    }
    std::smatch m;
    std::regex count(what + " ([0-9]+)");
    // Takes the first match anywhere in the output: "deaths 2" gives 2 for "deaths". A missing
    // count gives -1, which fails every "at least 1" check.
    return std::regex_search(run.output, m, count) ? std::stoi(m[1].str()) : -1;
}

// Each test gets a directory of its own for data, recordings and screenshots, removed with all its
// content afterwards.
class Replay : public ::testing::Test {
protected:
    void SetUp() override { _dir = harness::makeTempDir(); }
    void TearDown() override {
        // The variable is set for the whole test process and inherited by the programs it starts.
        // Clearing it here also works when a failed ASSERT has left the test early.
        unsetenv("SDL_VIDEODRIVER");
        harness::removeTree(_dir);
    }
    std::string _dir;
};

TEST_F(Replay, RecordedRunsReplayToTheSameState) {
    // Measured on the committed maps: the first session starts with the tutorial, has a fever, dies,
    // declines, sees the result and restarts; the second, given 5000 coins, dies once and pays for a
    // continue, on a larger frame.
    const struct {
        const char* name;
        const char* args;
        // Checks that the run really went through what the session is named for. If the maps or
        // the autopilot change, a seed may play out differently, and the replay would then pass
        // without covering the case.
        std::function<void(const ProgramRun&)> covers;
        int coinsBefore;  // the saved total the session starts from; -1: as the last one left it
    } sessions[] = {
        {"tutorial, fever, death, result, restart", "--autopilot --seed 16 --frames 8000",
         [](const ProgramRun& run) {
             EXPECT_GE(reported(run, "runs"), 2) << run.output;
             EXPECT_GE(reported(run, "deaths"), 1);
             EXPECT_GE(reported(run, "fevers"), 1);
         },
         -1},
        {"continue", "--autopilot-continue --seed 7 --frames 12000 --window 720x1280",
         [](const ProgramRun& run) { EXPECT_GE(reported(run, "continues"), 1) << run.output; }, 5000},
    };
    // The order matters: both sessions use the same data directory, and the second edits the
    // settings file the first one left there.
    for (const auto& s : sessions) {
        SCOPED_TRACE(s.name);
        // The position in the array names the file: 0.replay, then 1.replay.
        std::string file = _dir + "/" + std::to_string(&s - sessions) + ".replay";
        if (s.coinsBefore >= 0) {
            // The total coins are the store's "KEY_1".
            std::string settings = _dir + "/data/UserDefault.xml";
            // Replaces the number of an entry that is already there, so that it reads
            // value="5000". With no such entry the text would be written back unchanged, and the
            // session would lack the coins for its continue.
            writeText(settings,
                      std::regex_replace(readText(settings), std::regex("key=\"KEY_1\" value=\"[0-9]+\""),
                                         "key=\"KEY_1\" value=\"" + std::to_string(s.coinsBefore) + "\""));
        }
        ProgramRun run = runProgram(std::string("--headless --verbose ") + s.args + " --data-dir " + _dir +
                                    "/data --record " + file);
        ASSERT_EQ(run.status, 0) << run.output;
        s.covers(run);
        // The replay gets no seed, frame size or data directory on its command line; it has to
        // find what it needs in the recording.
        ProgramRun replay = runProgram("--headless --verbose --replay " + file);
        EXPECT_EQ(replay.status, 0) << replay.output;
        ASSERT_FALSE(digestOf(run).empty()) << run.output;
        EXPECT_EQ(digestOf(replay), digestOf(run));
        // Besides the digest, the printed counts are compared.
        EXPECT_EQ(reported(replay, "deaths"), reported(run, "deaths")) << "the replay is the same run";
        EXPECT_EQ(reported(replay, "fevers"), reported(run, "fevers"));
    }
    EXPECT_FALSE(fs::exists(_dir + "/data/last-run.replay")) << "--record writes where it is told";
}

// Without --record a run still writes its recording, under a fixed name in the data directory.
TEST_F(Replay, TheLastRunIsKeptInTheDataDirectory) {
    ProgramRun run = runProgram("--headless --autopilot --frames 1500 --data-dir " + _dir + "/data");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(digestOf(run).empty()) << "a run that was not asked to record stays quiet";
    std::string kept = _dir + "/data/last-run.replay";
    ASSERT_TRUE(fs::exists(kept));
    // Such a line starts with its step number, so the pattern begins at the space after it and
    // runs to the line's end.
    EXPECT_NE(readText(kept).find(" host remove-waiting 0\n"), std::string::npos)
        << "host answers are kept too";
    std::string progress = readText(_dir + "/data/UserDefault.xml");
    // Unseeded, the run still repeats: its seed is in the recording.
    ProgramRun replay = runProgram("--headless --replay " + kept);
    EXPECT_EQ(replay.status, 0) << replay.output;
    // The run printed no digest to compare with, so the replay's own verdict has to serve.
    EXPECT_EQ(replay.output.find("diverged"), std::string::npos) << replay.output;
    EXPECT_EQ(readText(_dir + "/data/UserDefault.xml"), progress) << "a replay leaves the progress alone";
}

TEST_F(Replay, AWindowRunStepsLikeAHeadlessOne) {
    // The window paces real time, drops and repeats draws; the game sees the same steps anyway.
    std::string headless = _dir + "/headless.replay", window = _dir + "/window.replay";
    // Each run has a data directory of its own. In a shared one the second would start from the
    // progress the first had saved, and the states could not match.
    ProgramRun h = runProgram("--headless --autopilot --seed 4 --frames 600 --data-dir " + _dir +
                              "/h --record " + headless);
    ASSERT_EQ(h.status, 0) << h.output;
    // This driver lets SDL open a window without a display. It stays set for the replay further
    // down, which is how that one gets its window.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ProgramRun w =
        runProgram("--mute --autopilot --seed 4 --frames 600 --data-dir " + _dir + "/w --record " + window);
    ASSERT_EQ(w.status, 0) << w.output;
    EXPECT_EQ(digestOf(w), digestOf(h));
    ProgramRun replayed = runProgram("--mute --replay " + headless);
    EXPECT_EQ(replayed.status, 0) << replayed.output;
    EXPECT_EQ(digestOf(replayed), digestOf(h)) << "a replay in a window";
}

TEST_F(Replay, ADamagedRecordingIsRefusedWithAClearMessage) {
    std::string good = _dir + "/good.replay";
    ProgramRun run = runProgram("--headless --autopilot --seed 4 --frames 900 --data-dir " + _dir +
                                "/data --record " + good);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string text = readText(good);
    // Searched from the back, as the end line comes last. Cutting the text here leaves whole lines
    // and takes away only the ending.
    const std::size_t end = text.rfind("end ");
    // Points at the space after the step number, so an edit made from here on keeps the number.
    const std::size_t touch = text.find(" down ");
    // Looked for from the middle of the file, so that many valid lines come before the damaged
    // one.
    const std::size_t tilt = text.find(" tilt ", text.size() / 2);
    ASSERT_NE(touch, std::string::npos);
    ASSERT_NE(tilt, std::string::npos);
    const std::size_t afterTouch = text.find('\n', touch) + 1;
    // Each case does one kind of damage to a good recording or replaces it. " down " has six
    // characters, so resuming at touch + 6 swaps just that word for "jump". The step inserted
    // after the first touch is 1, lower than the one before it. The oversized settings have two
    // hex digits a byte and come to one byte above the limit.
    const struct {
        const char* name;
        std::string content;
        const char* says;
    } cases[] = {
        {"empty", "", "truncated in its header"},
        {"not a recording", "\x89PNG\r\n\x1a\n\x01\x02IHDR", "not a recording"},
        {"cut before the end line", text.substr(0, end), "truncated (no end line"},
        {"cut in the middle of a line", text.substr(0, text.size() / 2), "truncated at line"},
        {"unknown input", text.substr(0, touch) + " jump " + text.substr(touch + 6),
         "unknown input \"jump\""},
        {"steps going backwards", text.substr(0, afterTouch) + "1 down 9 1 1\n" + text.substr(afterTouch),
         "steps go backwards"},
        {"a tilt beyond 1 g", text.substr(0, tilt) + " tilt 25\n" + text.substr(text.find('\n', tilt) + 1),
         "bad tilt"},
        {"a step count beyond any run", text.substr(0, end) + "end 99999999999999999999 0\n", "bad end line"},
        {"a line without end", text.substr(0, end) + std::string(5u << 20, '7'), "line too long"},
        {"input after the end", text + "12 down 1 2 3\n", "input after the end line"},
        {"bad settings", std::regex_replace(text, std::regex("settings [a-z0-9]+"), "settings 0g"),
         "bad settings"},
        {"settings larger than a recording carries",
         std::regex_replace(text, std::regex("settings [a-z0-9]+"),
                            "settings " + std::string(2 * (desktop::kMaxRecordedSettings + 1), 'a')),
         "larger than a recording may carry"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string file = _dir + "/bad.replay";
        writeText(file, c.content);
        ProgramRun replay = runProgram("--headless --replay " + file);
        // Status 1 is an orderly refusal. A crash would come back from runProgram as -1.
        EXPECT_EQ(replay.status, 1) << replay.output;
        // The message has to name the file as well as the reason, which is checked next.
        EXPECT_NE(replay.output.find("iciclehopper: replay " + file), std::string::npos) << replay.output;
        EXPECT_NE(replay.output.find(c.says), std::string::npos) << replay.output;
    }
    // Larger than any recording is refused before it is read (sparse: its size costs no disk).
    std::string huge = _dir + "/huge.replay";
    writeText(huge, text);
    // The file still starts with a valid recording and is only extended, so nothing but its size
    // can be the cause of the refusal.
    fs::resize_file(huge, desktop::kMaxRecordingBytes * 2);
    ProgramRun tooLarge = runProgram("--headless --replay " + huge);
    EXPECT_EQ(tooLarge.status, 1);
    EXPECT_NE(tooLarge.output.find("replay " + huge + ": larger than any recording"), std::string::npos)
        << tooLarge.output;
    ProgramRun missing = runProgram("--headless --replay " + _dir + "/none.replay");
    EXPECT_EQ(missing.status, 1);
    // A file that is not there gets a message of its own, with the same exit status as a damaged
    // one.
    EXPECT_NE(missing.output.find("cannot open the replay"), std::string::npos) << missing.output;
}

// The edited file must still read as a valid recording, so that the difference shows up in play
// and not in the parser.
TEST_F(Replay, AReplayThatPlaysDifferentlySaysSo) {
    std::string file = _dir + "/run.replay";
    ASSERT_EQ(
        runProgram("--headless --autopilot --seed 4 --frames 900 --data-dir " + _dir + "/d --record " + file)
            .status,
        0);
    std::string text = readText(file);
    // Lean the other way for one reading while the character is in the air.
    std::size_t tilt = text.find(" tilt -0.", text.size() / 2);
    ASSERT_NE(tilt, std::string::npos);
    // The nine characters lose their minus sign: " tilt -0.42" becomes " tilt 0.42". The value
    // stays within 1 g and passes the reader's range check.
    text.replace(tilt, 9, " tilt 0.");
    writeText(file, text);
    ProgramRun replay = runProgram("--headless --replay " + file);
    // A replay that diverges fails with the same status as one that is refused; only the message
    // tells them apart.
    EXPECT_EQ(replay.status, 1) << replay.output;
    EXPECT_NE(replay.output.find("the replay diverged: the recording ended with state digest"),
              std::string::npos)
        << replay.output;
}

TEST_F(Replay, ScreenshotsOfAReplayGoWhereTheUsersScreenshotsGo) {
    std::string file = _dir + "/run.replay";
    ASSERT_EQ(
        runProgram("--headless --autopilot --seed 4 --frames 300 --data-dir " + _dir + "/d --record " + file)
            .status,
        0);
    // The second case gives no data directory. It points XDG_DATA_HOME into the test's own
    // directory, so the user's real data folder is left alone, and the program adds its own folder
    // name below it.
    const struct {
        const char* name;
        std::string args, environment, shots;
    } cases[] = {
        {"the data directory given", "--data-dir " + _dir + "/mine", "", _dir + "/mine/screenshots"},
        {"the user's own", "", "env XDG_DATA_HOME=" + _dir + "/xdg", _dir + "/xdg/iciclehopper/screenshots"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramRun replay =
            runProgram("--headless --screenshot-every 150 " + c.args + " --replay " + file, c.environment);
        EXPECT_EQ(replay.status, 0) << replay.output;
        // 300 steps with a picture every 150 make two, at 150 and 300. The second is the
        // frame-000300.png looked for next.
        EXPECT_NE(replay.output.find("2 screenshots in " + c.shots), std::string::npos) << replay.output;
        EXPECT_TRUE(fs::exists(c.shots + "/frame-000300.png")) << "kept after the replay ends";
    }
}

TEST_F(Replay, OnAFullDiskTheRecordingStopsWithOneLineAndIsRefusedAsTruncated) {
    harness::SmallFileSystem disk;
    // Mounting needs rights that many machines do not give, so the test is skipped there and not
    // failed.
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a small tmpfs here (" << disk.why() << "); needs root or CAP_SYS_ADMIN";
    // The settings take a few blocks of the 64 KiB; the run's inputs would take far more.
    ProgramRun run = runProgram("--headless --autopilot --seed 4 --frames 20000 --data-dir " + disk.dir());
    // Failing to record must not end the game: the status is that of a normal run.
    EXPECT_EQ(run.status, 0) << "the game plays on: " << run.output;
    const std::string kept = disk.dir() + "/last-run.replay";
    // The brackets are escaped because they belong to the message. The text inside them is the
    // system's own for a full disk.
    const std::regex said("iciclehopper: cannot write the recording " + kept +
                          " \\(No space left on device\\); the run goes on unrecorded\n");
    // Exactly one match: every later input would fail to be written too, and the message must not
    // be repeated for each.
    EXPECT_EQ(std::distance(std::sregex_iterator(run.output.begin(), run.output.end(), said),
                            std::sregex_iterator()),
              1)
        << run.output;
    // What was written before the disk filled up is still there but has no end line, so the reader
    // treats it like a recording that was cut off.
    ProgramRun replay = runProgram("--headless --replay " + kept);
    EXPECT_EQ(replay.status, 1) << replay.output;
    EXPECT_NE(replay.output.find("iciclehopper: replay " + kept + ": truncated"), std::string::npos)
        << replay.output;
}

TEST_F(Replay, ASettingsFileLargerThanARecordingCarriesIsRecordedWithout) {
    // A store whose one entry holds 1.5 MiB: the game reads it, the recording does not copy it.
    fs::create_directories(_dir + "/data");
    // 3 << 19 is 1,572,864 characters, well above the 1,048,576 bytes of 1 MiB, even before the
    // XML around them is counted.
    writeText(
        _dir + "/data/UserDefault.xml",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<userDefaultRoot>\n  <entry key=\"note\" value=\"" +
            std::string(3u << 19, 'x') + "\"/>\n</userDefaultRoot>\n");
    std::string file = _dir + "/run.replay";
    ProgramRun run = runProgram("--headless --autopilot --seed 4 --frames 300 --data-dir " + _dir +
                                "/data --record " + file);
    EXPECT_EQ(run.status, 0) << run.output;
    // A notice and not an error: the run ends with status 0 and its inputs are recorded.
    EXPECT_NE(run.output.find("iciclehopper: the settings file is larger than a recording may carry (1 MiB): "
                              "recording the run without it\n"),
              std::string::npos)
        << run.output;
    // The header still has its settings line, with "none" in place of the hex digits.
    EXPECT_NE(readText(file).find("\nsettings none\n"), std::string::npos);
    ProgramRun replay = runProgram("--headless --replay " + file);
    // Only a refusal is ruled out, not a difference in play, since the recording lacks the
    // settings the run began with.
    EXPECT_EQ(replay.output.find("iciclehopper: replay "), std::string::npos) << "the recording reads whole";
}

}  // namespace
