// What the program says to the person who started it, its own lines and the engine's log alike:
// each line starts with the program's name; what they asked for goes to standard output, the run's
// summary, warnings and errors to standard error, once each, and the development log only when verbose.
#pragma once

#include <iosfwd>
#include <set>
#include <string>
#include <vector>

namespace desktop {

/// The program's name, the first word of every line it writes.
extern const char* const kProgramName;

/// Whether the environment asks for the development log (ICICLEHOPPER_VERBOSE set, and not to 0).
bool verboseFromEnvironment();

class Terminal {
public:
    /// Takes the engine's log while it lives.
    Terminal(std::ostream& out, std::ostream& err, bool verbose);
    ~Terminal();
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    /// What the user asked for (a state digest, the path of a screenshot they took): standard output.
    void answer(const std::string& line);
    /// The run's summary, a warning or an error: standard error, unless the same line was said already.
    void say(const std::string& line);
    /// Development detail: standard error, with verbose only.
    void detail(const std::string& line);
    bool verbose() const { return _verbose; }

    /// The problems of path were said as a whole: later lines of say() that name it are dropped.
    void sayNoMoreAbout(const std::string& path);
    /// Keeps every line back until release() (while standard error points elsewhere).
    void hold() { _held = true; }
    void release();

private:
    void write(std::ostream& to, const std::string& line);

    std::ostream& _out;
    std::ostream& _err;
    bool _verbose;
    bool _held = false;
    std::vector<std::pair<std::ostream*, std::string>> _heldLines;
    std::set<std::string> _said;
    std::vector<std::string> _covered;
};

}  // namespace desktop
