// The Android log at debug priority; off Android the same line goes to the engine log.
#pragma once

namespace engine {

/// Writes one printf-style line at debug priority (3) under the tag.
void androidLogDebug(const char* tag, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;

}  // namespace engine
