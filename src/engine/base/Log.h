// Engine logging: printf-style lines, each of one level (the development log, or a warning a user of
// the program may need), to stderr or to the host's router, and to an optional sink that tests capture.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel {
    DEVELOPMENT,  // what the code is doing, for its developers
    WARNING       // something went wrong that the person using the program may need to know
};

/// Formats one development line printf-style and writes it to stderr (newline added), or to the
/// router, and to the sink.
void log(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

/// The same for a warning.
void warn(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

/// Receives every logged line, without the trailing newline.
using LogSink = std::function<void(const std::string& line)>;

/// Installs the sink for all later lines; an empty function removes it.
void setLogSink(LogSink sink);

/// Turns the copy of every line on stderr on or off (on by default); the sink still gets them.
void setLogToStderr(bool enabled);

/// Where a host sends each line with its level instead of stderr (its own terminal, its console);
/// an empty function hands the lines back to stderr.
using LogRouter = std::function<void(LogLevel level, const std::string& line)>;
void setLogRouter(LogRouter router);

/// Collects the lines logged while it lives (test helper); restores the previous sink afterwards.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// Lines logged since construction, oldest first.
    std::vector<std::string> lines() const;
    /// True when some captured line contains text.
    bool contains(const std::string& text) const;
    /// Forgets the lines captured so far.
    void clear();

private:
    struct State;
    State* _state;
    LogSink _previous;
};

}  // namespace engine
