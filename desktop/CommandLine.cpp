// Command line parsing: a table of options, each with its argument and what it sets.
#include "desktop/CommandLine.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <sstream>

namespace desktop {

namespace {

// 64 bits whatever the platform's long is (32 bits on wasm32 and 32-bit ARM, too few for a seed).
bool parseInt(const std::string& text, int64_t low, int64_t high, int64_t* out) {
    // strtoll reads an empty string as 0 and stops at its end, so the test below would take it for
    // a number.
    if (text.empty()) return false;
    // strtoll sets errno on overflow but does not clear it on success; an old ERANGE would make a
    // good number fail.
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    // Overflow shows in errno, trailing characters in end: "12x" stops at the x and is refused.
    // Both bounds are inclusive, and out stays untouched on failure.
    if (errno != 0 || *end != '\0' || v < low || v > high) return false;
    *out = v;
    return true;
}

// Splits at the first x of either case, so "640x960" gives 640 and 960. "640x" fails on its empty
// height and "640x960x2" on the "x2" left after the second number.
bool parseSize(const std::string& text, engine::Size* out) {
    std::size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    int64_t w = 0, h = 0;
    // Each side has its own minimum but they share one maximum. out is written only when both
    // numbers pass, so a bad height leaves the old size whole.
    if (!parseInt(text.substr(0, x), kSmallestFrameWidth, kLargestFrameSide, &w) ||
        !parseInt(text.substr(x + 1), kSmallestFrameHeight, kLargestFrameSide, &h))
        return false;
    *out = engine::Size(static_cast<float>(w), static_cast<float>(h));
    return true;
}

// One row of the table. The parser looks at argument to decide whether to take a value, and the
// usage text prints the same rows, so a new option needs only a new row.
struct Option {
    const char* name;
    const char* argument;  // null: a flag
    const char* help;
    // Returns false to refuse the value. The flags return the result of their own assignment,
    // which is true, so they cannot fail.
    std::function<bool(DesktopOptions&, const std::string&)> apply;
};

// Built on the first call and kept for the life of the program, so pointers to its rows stay
// valid. The row order is also the order of the help text.
const std::vector<Option>& optionTable() {
    static const std::vector<Option> table = {
        {"--window", "WxH", "device frame size the game lays out for (default 640x960)",
         [](DesktopOptions& o, const std::string& v) { return parseSize(v, &o.frameSize); }},
        {"--fullscreen", nullptr, "start fullscreen (F11 toggles)",
         [](DesktopOptions& o, const std::string&) { return o.fullscreen = true; }},
        {"--mute", nullptr, "no sound", [](DesktopOptions& o, const std::string&) { return o.mute = true; }},
        {"--data-dir", "DIR", "where the settings file lives (default: the XDG data directory)",
         [](DesktopOptions& o, const std::string& v) {
             o.dataDir = v;
             return !v.empty();
         }},
        {"--headless", nullptr, "no window: draw offscreen for --frames frames, then exit",
         [](DesktopOptions& o, const std::string&) { return o.headless = true; }},
        {"--frames", "N", "frames to run (headless default 600; a window closes after N)",
         [](DesktopOptions& o, const std::string& v) {
             int64_t n = 0;
             // The upper limit is below the largest 32-bit int (2147483647), so the cast below
             // loses nothing.
             if (!parseInt(v, 1, 2000000000, &n)) return false;
             o.frames = static_cast<int>(n);
             return true;
         }},
        {"--renderer", "NAME", "sdl (default: SDL's renderer) or gles (OpenGL ES 2, the phone's)",
         [](DesktopOptions& o, const std::string& v) {
             // Assigned either way, so of two --renderer options the later one wins.
             o.gles = v == "gles";
             return v == "gles" || v == "sdl";
         }},
        {"--draw-every-frame", nullptr, "headless: draw every frame as a window would (for timing)",
         [](DesktopOptions& o, const std::string&) { return o.drawEveryFrame = true; }},
        {"--screenshot-every", "N", "save a screenshot every N frames",
         [](DesktopOptions& o, const std::string& v) {
             int64_t n = 0;
             if (!parseInt(v, 1, 100000000, &n)) return false;
             o.screenshotEvery = static_cast<int>(n);
             return true;
         }},
        {"--screenshot-dir", "DIR", "where screenshots go (default: <data dir>/screenshots)",
         [](DesktopOptions& o, const std::string& v) {
             o.screenshotDir = v;
             return !v.empty();
         }},
        {"--autopilot", nullptr, "play by itself, with touches and tilt as a player would",
         [](DesktopOptions& o, const std::string&) { return o.autopilot = true; }},
        {"--autopilot-continue", nullptr, "the autopilot, paying for continues when the coins cover them",
         [](DesktopOptions& o, const std::string&) { return o.autopilot = o.autopilotContinue = true; }},
        {"--seed", "N", "seed every random source, for reproducible runs",
         [](DesktopOptions& o, const std::string& v) {
             int64_t n = 0;
             if (!parseInt(v, 0, UINT32_MAX, &n)) return false;
             o.seed = static_cast<uint32_t>(n);
             // Zero is a valid seed, so the number alone cannot tell whether one was given.
             o.seeded = true;
             return true;
         }},
        {"--verbose", nullptr, "say what the program sets up and writes",
         [](DesktopOptions& o, const std::string&) { return o.verbose = true; }},
        {"--sandbox-store", nullptr, "every purchase succeeds (for trying the shop)",
         [](DesktopOptions& o, const std::string&) { return o.sandboxStore = true; }},
        {"--record", "FILE", "write the run's inputs to FILE (else to last-run.replay in the data dir)",
         [](DesktopOptions& o, const std::string& v) {
             o.recordPath = v;
             return !v.empty();
         }},
        {"--replay", "FILE", "play a recorded run again, step for step (its own seed, size and saves)",
         [](DesktopOptions& o, const std::string& v) {
             o.replayPath = v;
             // A non-empty path is what marks a replay in the final check of parseCommandLine, so
             // an empty one must not pass.
             return !v.empty();
         }},
    };
    return table;
}

}  // namespace

// Reads the arguments left to right and stops at the first error, when the options may be partly
// filled in. The program's own name must not be in args: it would be looked up as an option.
ParseResult parseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            result.help = true;
            continue;
        }
        if (arg == "--version") {
            result.version = true;
            continue;
        }
        // Both "--name value" and "--name=value" are accepted.
        std::string name = arg, value;
        std::size_t eq = arg.find('=');
        // Only arguments starting with "--" are split, and at the first '=', so "--data-dir=a=b"
        // gives the value "a=b".
        bool inlineValue = arg.compare(0, 2, "--") == 0 && eq != std::string::npos;
        if (inlineValue) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        const Option* option = nullptr;
        for (const Option& o : optionTable())
            if (name == o.name) option = &o;
        if (!option) {
            result.ok = false;
            result.error = "unknown option " + arg;
            return result;
        }
        // An inline value counts even when empty: "--window=" goes on to apply, which refuses it,
        // and does not take the next argument.
        if (option->argument && !inlineValue) {
            if (i + 1 >= args.size()) {
                result.ok = false;
                result.error = name + " needs " + option->argument;
                return result;
            }
            // Moves i past the value, so the loop does not read it as an option. It is taken
            // whatever it looks like, leading dashes included.
            value = args[++i];
        } else if (!option->argument && inlineValue) {
            result.ok = false;
            result.error = name + " takes no value";
            return result;
        }
        if (!option->apply(result.options, value)) {
            result.ok = false;
            result.error = "bad value for " + name + ": \"" + value + "\"";
            if (name == "--window")
                result.error += " (WxH, from " + std::to_string(kSmallestFrameWidth) + "x" +
                                std::to_string(kSmallestFrameHeight) + " to " +
                                std::to_string(kLargestFrameSide) + "x" + std::to_string(kLargestFrameSide) +
                                ")";
            return result;
        }
    }
    // Checked after the loop, so the order does not matter, but a bad argument elsewhere is
    // reported first.
    if ((result.help || result.version) && args.size() > 1) {
        result.ok = false;
        result.error = std::string(result.help ? "--help" : "--version") + " takes no other arguments";
        return result;
    }
    // A replay's inputs and seed are the recording's own.
    if (!result.options.replayPath.empty() && (result.options.autopilot || result.options.seeded)) {
        // --autopilot-continue is caught too, since it also sets autopilot.
        result.ok = false;
        result.error = "--replay plays the recorded inputs with the recorded seed: no --autopilot or --seed";
    }
    return result;
}

std::string versionText() {
    return std::string("iciclehopper ") + ICICLE_VERSION + "\n";
}

std::string usageText() {
    std::ostringstream out;
    out << "IcicleHopper " << ICICLE_VERSION << "\n\nUsage: iciclehopper [options]\n\nOptions:\n";
    for (const Option& o : optionTable()) {
        std::string left = std::string("  ") + o.name + (o.argument ? std::string(" ") + o.argument : "");
        // Help starts at column 26: "  --window WxH" has 14 characters and gets 12 spaces. The
        // size test also keeps the unsigned subtraction from wrapping; a left part of 26 or more
        // gets one space.
        out << left << std::string(left.size() < 26 ? 26 - left.size() : 1, ' ') << o.help << "\n";
    }
    // These two are handled outside the table, so their lines are written out here, with spaces
    // that must match the column above.
    out << "  --version               the program's version\n"
           "  --help                  this text\n\n"
           "Controls in the menus: the arrow keys move the focus between the buttons, Return, Space or\n"
           "Enter presses the focused one; the mouse clicks any.\n"
           "In a run: Space, Up or a click jumps, Left/Right or A/D steer. Escape or Backspace is back.\n"
           "A gamepad: the d-pad or left stick moves the focus and the stick steers, A presses or jumps,\n"
           "B is back. F11 fullscreen; F12 screenshot.\n";
    return out.str();
}

}  // namespace desktop
