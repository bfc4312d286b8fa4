// Engine logging: printf-style lines to stderr (unless turned off) and to an optional sink that tests
// capture.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

/// Formats one line printf-style and writes it to stderr (newline added) and to the sink.
void log(const char* format, ...)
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
