// Soft assertions of the TMX reader: a failed check is logged and reading goes on.
#pragma once

/// Logs "Assert failed: <message>" (unless the message is empty) and the module, function and line.
void tiledAssertFailed(const char* message, const char* function, int line);

/// Checks cond; on failure logs the message and where it failed, then continues.
#define KZ_TMX_ASSERT(cond, message)                                   \
    do {                                                               \
        if (!(cond)) tiledAssertFailed((message), __func__, __LINE__); \
    } while (0)
