// What the real program prints, line by line and stream by stream: a plain run only its summary,
// the development log only when asked for, each problem once, and what the user asked for on stdout.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/desktop/ProgramRun.h"
#include "tests/support/Harness.h"

namespace {

// Blank lines are kept as empty strings and empty text gives no lines at all. The newlines are
// dropped, so a last line without one looks the same as a finished line.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The lines printed against the lines expected, where an expected line ending in '*' stands for any
// line that begins with the rest of it.
void expectLines(const std::string& printed, const std::vector<std::string>& expected, const char* stream) {
    std::vector<std::string> lines = linesOf(printed);
    // Comparing the counts first makes an extra or missing line a failure and keeps the index
    // below valid for both lists. An empty expected list therefore demands a silent stream.
    bool same = lines.size() == expected.size();
    for (std::size_t i = 0; same && i < lines.size(); ++i) {
        const std::string& e = expected[i];
        // For "iciclehopper: textures: *" the star is cut off and the rest must match from
        // position 0; other lines must be equal in full. The empty check comes first because
        // back() may not be called on an empty string.
        same =
            !e.empty() && e.back() == '*' ? lines[i].rfind(e.substr(0, e.size() - 1), 0) == 0 : lines[i] == e;
    }
    EXPECT_TRUE(same) << stream << " was:\n" << printed;
}

TEST(Terminal, EachRunPrintsExactlyWhatItsPlayerNeedsOnTheRightStream) {
    const std::string dir = harness::makeTempDir();
    // A path below a regular file fails with "Not a directory" whatever the user's permissions, so
    // the case using /file/sub behaves the same even for root.
    std::ofstream(dir + "/file") << "a file where a folder should be";
    std::ofstream(dir + "/bad.replay") << "not a recording\n";
    // The trailing space matters, since each case appends its own options directly to this string.
    const std::string run = "--headless --mute --seed 1 --frames 60 ";
    const std::string summary = "iciclehopper: ran 60 frames headless";
    // Each case lists the complete contents of both streams in order, so an added, repeated or
    // moved message fails it. Every case that plays has a data directory of its own, which keeps
    // one run's saved progress out of the next.
    const struct Case {
        const char* name;
        std::string environment, args;
        int status;
        std::vector<std::string> out, err;
    } cases[] = {
        {"plain", "", run + "--data-dir " + dir + "/plain", 0, {}, {summary}},
        {"verbose",
         "",
         run + "--verbose --data-dir " + dir + "/verbose",
         0,
         {},
         {"iciclehopper: assets from " ICICLE_ASSET_DIR, "iciclehopper: settings in " + dir + "/verbose/",
          "iciclehopper: D/main: nativeStart: creating the application",
          "iciclehopper: @@@@@--@@@@ frameSize w : 640.000000, h : 960.000000",
          "iciclehopper: @@@@@--@@@@ viewSize w : 640.000000 ,h : 960.000000",
          "iciclehopper: LogiScene : onEnter", summary, "iciclehopper: textures: *",
          "iciclehopper: runs 0 (m: ), deaths 0, continues 0", "iciclehopper: onExit"}},
        {"verbose by the environment",
         "env ICICLEHOPPER_VERBOSE=1",
         run + "--data-dir " + dir + "/env",
         0,
         {},
         {"iciclehopper: assets from *", "iciclehopper: settings in *", "iciclehopper: D/main: *",
          "iciclehopper: @@@@@--@@@@ frameSize *", "iciclehopper: @@@@@--@@@@ viewSize *",
          "iciclehopper: LogiScene : onEnter", summary, "iciclehopper: textures: *", "iciclehopper: runs 0 *",
          "iciclehopper: onExit"}},
        {"unwritable data directory",
         "",
         run + "--data-dir " + dir + "/file/sub",
         0,
         {},
         {"iciclehopper: cannot write in the data directory " + dir +
              "/file/sub (Not a directory); progress, analytics and the run's recording are not kept",
          summary}},
        {"recorded: the digest asked for",
         "",
         run + "--data-dir " + dir + "/record --record " + dir + "/run.replay",
         0,
         {"iciclehopper: state digest: *"},
         {summary}},
        {"bad replay",
         "",
         "--headless --replay " + dir + "/bad.replay",
         1,
         {},
         {"iciclehopper: replay " + dir +
          "/bad.replay: not a recording of this program (first line \"not a recording\")"}},
        {"no display",
         "env -u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY",
         "--mute --data-dir " + dir + "/window",
         3,
         {},
         {"iciclehopper: no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set, SDL's "
          "video driver is *"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        desktop_test::ProgramStreams printed = desktop_test::runProgramStreams(c.args, dir, c.environment);
        // A wrong status does not stop the case, so both streams are still compared and the report
        // shows what the program said as well as how it ended.
        EXPECT_EQ(printed.status, c.status) << printed.err;
        expectLines(printed.out, c.out, "stdout");
        expectLines(printed.err, c.err, "stderr");
    }
    harness::removeTree(dir);
}

}  // namespace
