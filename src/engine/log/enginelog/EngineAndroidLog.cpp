// Off Android there is no system log: the line goes to the engine log, prefixed with its tag.
#include "engine/log/AndroidLog.h"

#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>

namespace engine {

void androidLogDebug(const char* tag, const char* format, ...) {
    char line[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    engine::log("D/%s: %s", tag ? tag : "", line);
}

}  // namespace engine
