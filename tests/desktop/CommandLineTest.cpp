// Command line: every option parses into its setting, and wrong input is refused with a reason.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "desktop/CommandLine.h"

namespace {

using desktop::DesktopOptions;
using desktop::parseCommandLine;

// An empty argument list is valid input and leaves the defaults in place.
TEST(CommandLine, DefaultsAreThePhoneFrameAndAWindow) {
    desktop::ParseResult r = parseCommandLine({});
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.options.frameSize, engine::Size(640, 960));
    EXPECT_FALSE(r.options.headless);
    // Whether a seed was given is a flag of its own, since 0 is a valid seed and can't stand for
    // "none".
    EXPECT_FALSE(r.options.seeded);
}

// Each row pairs arguments with a predicate on the parsed options. The rows cover both spellings
// of a value ("--window 720x1280" and "--window=768x1024"), the smallest window, and both ends of
// the seed range, 0 and 4294967295. One option may set two fields: --autopilot-continue also turns
// the autopilot on.
TEST(CommandLine, EachOptionSetsItsField) {
    struct Case {
        std::vector<std::string> args;
        std::function<bool(const DesktopOptions&)> check;
    } cases[] = {
        {{"--window", "720x1280"},
         [](const DesktopOptions& o) { return o.frameSize == engine::Size(720, 1280); }},
        {{"--window=768x1024"},
         [](const DesktopOptions& o) { return o.frameSize == engine::Size(768, 1024); }},
        {{"--window", "320x480"},  // the smallest frame the game's screens can be used in
         [](const DesktopOptions& o) { return o.frameSize == engine::Size(320, 480); }},
        {{"--fullscreen"}, [](const DesktopOptions& o) { return o.fullscreen; }},
        {{"--mute"}, [](const DesktopOptions& o) { return o.mute; }},
        {{"--data-dir", "/tmp/x"}, [](const DesktopOptions& o) { return o.dataDir == "/tmp/x"; }},
        {{"--headless", "--frames", "300"},
         [](const DesktopOptions& o) { return o.headless && o.frames == 300; }},
        {{"--screenshot-every", "50", "--screenshot-dir", "shots"},
         [](const DesktopOptions& o) { return o.screenshotEvery == 50 && o.screenshotDir == "shots"; }},
        {{"--draw-every-frame"}, [](const DesktopOptions& o) { return o.drawEveryFrame; }},
        {{"--autopilot"}, [](const DesktopOptions& o) { return o.autopilot; }},
        {{"--seed", "0"}, [](const DesktopOptions& o) { return o.seeded && o.seed == 0u; }},
        {{"--seed", "4294967295"}, [](const DesktopOptions& o) { return o.seeded && o.seed == 4294967295u; }},
        {{"--verbose"}, [](const DesktopOptions& o) { return o.verbose; }},
        {{"--sandbox-store"}, [](const DesktopOptions& o) { return o.sandboxStore; }},
        {{"--autopilot-continue"},
         [](const DesktopOptions& o) { return o.autopilot && o.autopilotContinue; }},
        {{"--record", "run.replay"}, [](const DesktopOptions& o) { return o.recordPath == "run.replay"; }},
        {{"--replay", "run.replay"}, [](const DesktopOptions& o) { return o.replayPath == "run.replay"; }},
    };
    for (const Case& c : cases) {
        desktop::ParseResult r = parseCommandLine(c.args);
        // The parser's own reason is printed on failure, so a refused row explains itself. The
        // check below runs even then, as EXPECT does not stop the loop.
        EXPECT_TRUE(r.ok) << c.args[0] << ": " << r.error;
        EXPECT_TRUE(c.check(r.options)) << c.args[0];
    }
}

// The rows sit just past the limits where there are any: 319x960 and 640x479 are one pixel short
// of 320x480, and 4294967296 is one more than a 32-bit seed holds. Trailing characters ("12abc"),
// a missing half ("640x") and an empty value ("--data-dir=") are refused too. An unknown option is
// reported ahead of the rule that --help and --version stand alone, and --replay conflicts with
// --seed or --autopilot whichever comes first.
TEST(CommandLine, RefusesWrongInputWithAReason) {
    const struct {
        std::vector<std::string> args;
        const char* reason;
    } cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"--frames"}, "--frames needs N"},
        {{"--frames", "0"}, "bad value for --frames"},
        {{"--frames", "12abc"}, "bad value for --frames"},
        {{"--window", "640"}, "bad value for --window"},
        {{"--window", "640x"}, "bad value for --window"},
        {{"--window", "0x960"}, "bad value for --window"},
        {{"--window", "16x16"}, "bad value for --window: \"16x16\" (WxH, from 320x480 to 16384x16384)"},
        {{"--window", "319x960"}, "(WxH, from 320x480 to 16384x16384)"},
        {{"--window", "640x479"}, "(WxH, from 320x480 to 16384x16384)"},
        {{"--help", "extra"}, "unknown option extra"},
        {{"--help", "--mute"}, "--help takes no other arguments"},
        {{"--version", "--bogus"}, "unknown option --bogus"},
        {{"--mute", "--version"}, "--version takes no other arguments"},
        {{"--seed", "-1"}, "bad value for --seed"},
        {{"--seed", "4294967296"}, "bad value for --seed"},
        {{"--mute=yes"}, "--mute takes no value"},
        {{"--data-dir="}, "bad value for --data-dir"},
        {{"--replay", "a", "--autopilot"}, "--replay plays the recorded inputs"},
        {{"--seed", "3", "--replay", "a"}, "--replay plays the recorded inputs"},
    };
    for (const auto& c : cases) {
        desktop::ParseResult r = parseCommandLine(c.args);
        EXPECT_FALSE(r.ok) << c.args[0];
        // Each reason is only a part of the message, so the full text may say more. The 16x16 row
        // spells out the value and the allowed range as well.
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
    }
}

// The names are listed by hand here, so a new option needs its own entry; the man page test below
// takes its names from the usage text instead.
TEST(CommandLine, HelpListsEveryOption) {
    EXPECT_TRUE(parseCommandLine({"--help"}).help);
    std::string usage = desktop::usageText();
    for (const char* name :
         {"--window", "--fullscreen", "--mute", "--data-dir", "--headless", "--frames", "--draw-every-frame",
          "--screenshot-every", "--screenshot-dir", "--autopilot", "--autopilot-continue", "--seed",
          "--verbose", "--sandbox-store", "--record", "--replay", "--help"})
        EXPECT_NE(usage.find(name), std::string::npos) << name;
}

// The usage text drives this test: each option line found there must have its name in the page
// source, so an option added to the help without a man page entry fails here.
TEST(CommandLine, TheManPageDescribesEveryOptionTheHelpLists) {
    std::ifstream in(std::string(ICICLE_SOURCE_DIR) + "/desktop/iciclehopper.6.in");
    std::stringstream page;
    page << in.rdbuf();
    // A file that can't be opened leaves the stream empty. Stopping here gives one clear failure
    // instead of one for every option.
    ASSERT_FALSE(page.str().empty());
    std::istringstream usage(desktop::usageText());
    int options = 0;
    for (std::string line; std::getline(usage, line);) {
        // rfind() with position 0 matches only at the start of the line, so this keeps lines that
        // begin with two spaces and a long option and skips headings and continuation lines.
        if (line.rfind("  --", 0) != 0) continue;
        // Takes the text from after the indent up to the next space: "  --data-dir DIR" gives
        // "--data-dir". With no further space the count is huge and substr() stops at the end of
        // the line.
        std::string name = line.substr(2, line.find(' ', 2) - 2);
        std::string roff;  // "--data-dir" is written "\-\-data\-dir" in the page
        // Both branches are made std::string so that the conditional has one type; a bare literal
        // and a char would not combine that way.
        for (char c : name) roff += c == '-' ? std::string("\\-") : std::string(1, c);
        EXPECT_NE(page.str().find(roff), std::string::npos) << name << " is not in the man page";
        ++options;
    }
    // Guards the loop itself: if the usage layout changed and no line matched, the test would
    // otherwise pass without comparing anything.
    EXPECT_GT(options, 10);
}

}  // namespace
