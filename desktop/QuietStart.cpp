// Holding stderr back: its descriptor points at a temporary file while the work runs.
#include "desktop/QuietStart.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>

#include "desktop/Terminal.h"

namespace desktop {

// Points stderr at a temporary file around work, then puts the saved descriptor back; if no file
// or duplicate can be had, work runs with stderr as it is.
void runQuietly(const std::function<void()>& work, Terminal& terminal) {
    std::FILE* held = std::tmpfile();
    int saved = held ? dup(STDERR_FILENO) : -1;
    if (saved < 0) {
        if (held) std::fclose(held);
        work();
        return;
    }
    terminal.hold();
    std::cerr.flush();
    std::fflush(stderr);
    dup2(fileno(held), STDERR_FILENO);
    work();
    // Flushed before the descriptor is switched back, or text still buffered from work would reach
    // the real stderr.
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    if (terminal.verbose()) {
        std::rewind(held);
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, held)) > 0) std::fwrite(buffer, 1, n, stderr);
        std::fflush(stderr);
    }
    std::fclose(held);
    terminal.release();
}

}  // namespace desktop
