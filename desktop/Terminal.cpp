// The terminal's one funnel: the engine's log is routed here by level, every line gets the
// program's name in front, and warnings are said once.
#include "desktop/Terminal.h"

#include <cstdlib>
#include <ostream>

#include "engine/base/Log.h"

namespace desktop {

// Each line passes through write(), which prints it or, while held, queues it with its stream.
// say() drops covered paths and repeats before that, so a queued line already counts as said. The
// constructor hooks the engine's log, and the destructor unhooks it before flushing the queue.
const char* const kProgramName = "iciclehopper";

bool verboseFromEnvironment() {
    const char* value = std::getenv("ICICLEHOPPER_VERBOSE");
    // Only an empty value or exactly "0" leaves it off; "false" turns it on.
    return value && *value && std::string(value) != "0";
}

Terminal::Terminal(std::ostream& out, std::ostream& err, bool verbose)
    : _out(out), _err(err), _verbose(verbose) {
    engine::setLogRouter([this](engine::LogLevel level, const std::string& line) {
        if (level == engine::LogLevel::WARNING)
            say(line);
        else
            detail(line);
    });
}

Terminal::~Terminal() {
    engine::setLogRouter(nullptr);
    release();
}

void Terminal::answer(const std::string& line) {
    write(_out, line);
}

void Terminal::say(const std::string& line) {
    for (const std::string& path : _covered)
        if (line.find(path) != std::string::npos) return;
    if (_said.insert(line).second) write(_err, line);
}

void Terminal::detail(const std::string& line) {
    if (_verbose) write(_err, line);
}

void Terminal::sayNoMoreAbout(const std::string& path) {
    std::string p = path;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    // An empty path is skipped because find() matches it in every line, which would silence say()
    // altogether.
    if (!p.empty()) _covered.push_back(p);
}

void Terminal::release() {
    // Cleared first: otherwise write() would append to _heldLines while the loop walks it.
    _held = false;
    for (const auto& [to, line] : _heldLines) write(*to, line);
    _heldLines.clear();
}

void Terminal::write(std::ostream& to, const std::string& line) {
    if (_held) {
        _heldLines.emplace_back(&to, line);
        return;
    }
    to << kProgramName << ": " << line << std::endl;
}

}  // namespace desktop
