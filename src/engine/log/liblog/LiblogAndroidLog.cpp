// Android build of the debug log: straight to liblog.
#include "engine/log/AndroidLog.h"

#include <android/log.h>

#include <cstdarg>

namespace engine {

void androidLogDebug(const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    __android_log_vprint(ANDROID_LOG_DEBUG, tag, format, args);
    va_end(args);
}

}  // namespace engine
