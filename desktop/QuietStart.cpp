// Holding stderr back: its descriptor points at a temporary file while the work runs.
#include "desktop/QuietStart.h"

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace desktop {

void runQuietly(const std::function<void()>& work, bool verbose) {
    std::FILE* held = std::tmpfile();
    // Covers both failures with -1: no temporary file, or no spare descriptor. The work then runs
    // with stderr as it is.
    int saved = held ? dup(STDERR_FILENO) : -1;
    if (saved < 0) {
        if (held) std::fclose(held);
        work();
        return;
    }
    std::vector<std::string> ownLines;
    {
        engine::LogCapture capture;
        // Flushing before each switch keeps earlier text on the real stderr and the work's text in
        // the file.
        std::fflush(stderr);
        dup2(fileno(held), STDERR_FILENO);
        work();
        std::fflush(stderr);
        dup2(saved, STDERR_FILENO);
        close(saved);
        ownLines = capture.lines();
    }
    if (verbose) {
        // Writing through the duplicate moved the shared file position to the end; without this,
        // reading would give nothing.
        std::rewind(held);
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, held)) > 0) std::fwrite(buffer, 1, n, stderr);
    } else {
        for (const std::string& line : ownLines) std::fprintf(stderr, "%s\n", line.c_str());
    }
    std::fclose(held);
}

}  // namespace desktop
