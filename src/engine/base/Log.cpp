// Engine logging: one formatted line to stderr (or the router) and to the installed sink.
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine {

namespace {

// Guards the sink, the router and the stderr switch. Like them it is a function-local static,
// built on first use, so logging works even during static initialisation.
std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}

LogSink& currentSink() {
    static LogSink sink;
    return sink;
}

bool& toStderr() {
    static bool enabled = true;
    return enabled;
}

LogRouter& currentRouter() {
    static LogRouter router;
    return router;
}

// Short lines are formatted in the stack buffer and longer ones a second time in a string of the
// right size. The first pass uses up args, hence the copy. vsnprintf does not count the
// terminator, so 511 characters still fit and 512 take the second path.
void write(LogLevel level, const char* format, va_list args) {
    char stackBuf[512];
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(stackBuf, sizeof stackBuf, format, args);
    std::string line;
    if (n < 0) {
        // On a formatting error the raw format string is logged, so the line is not lost.
        line = format;
    } else if (static_cast<size_t>(n) < sizeof stackBuf) {
        line.assign(stackBuf, static_cast<size_t>(n));
    } else {
        // One extra character makes room for the terminator, which the last resize drops again.
        line.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(&line[0], line.size(), format, copy);
        line.resize(static_cast<size_t>(n));
    }
    va_end(copy);

    // Held while the router and the sink run, which keeps lines whole and in order. The mutex is
    // not recursive, so neither callback may log or change these settings.
    std::lock_guard<std::mutex> lock(sinkMutex());
    if (currentRouter())
        currentRouter()(level, line);
    else if (toStderr())
        std::fprintf(stderr, "%s\n", line.c_str());
    if (currentSink()) currentSink()(line);
}

}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    write(LogLevel::DEVELOPMENT, format, args);
    va_end(args);
}

void warn(const char* format, ...) {
    va_list args;
    va_start(args, format);
    write(LogLevel::WARNING, format, args);
    va_end(args);
}

void setLogRouter(LogRouter router) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    currentRouter() = std::move(router);
}

void setLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    currentSink() = std::move(sink);
}

void setLogToStderr(bool enabled) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    toStderr() = enabled;
}

// Lives on the heap so that the sink can hold a plain pointer to it; its own mutex guards the
// lines against readers on other threads.
struct LogCapture::State {
    mutable std::mutex mutex;
    std::vector<std::string> lines;
};

LogCapture::LogCapture() : _state(new State) {
    {
        // The inner block releases this lock before setLogSink takes the same mutex below.
        std::lock_guard<std::mutex> lock(sinkMutex());
        _previous = currentSink();
    }
    State* state = _state;
    LogSink previous = _previous;
    // Lines still reach an outer capture, so nested captures both see them.
    setLogSink([state, previous](const std::string& line) {
        {
            std::lock_guard<std::mutex> lock(state->mutex);
            state->lines.push_back(line);
        }
        if (previous) previous(line);
    });
}

// The sink is replaced before the state is deleted. setLogSink waits for a write in progress, so
// no sink call can still be using the state. Nested captures must end in reverse order, or a sink
// with a deleted state would be put back.
LogCapture::~LogCapture() {
    setLogSink(_previous);
    delete _state;
}

std::vector<std::string> LogCapture::lines() const {
    std::lock_guard<std::mutex> lock(_state->mutex);
    return _state->lines;
}

// The text must lie within a single line; a match across two lines is not found.
bool LogCapture::contains(const std::string& text) const {
    std::lock_guard<std::mutex> lock(_state->mutex);
    for (const auto& l : _state->lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

void LogCapture::clear() {
    std::lock_guard<std::mutex> lock(_state->mutex);
    _state->lines.clear();
}

}  // namespace engine
