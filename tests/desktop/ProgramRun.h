// Runs the real desktop program with a command line and collects what it prints.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace desktop_test {

struct ProgramRun {
    int status = -1;  // exit status; -1 when it did not exit normally (a crash)
    std::string output;
};

/// environment, when given, is an env(1) prefix for the command ("env -u DISPLAY").
inline ProgramRun runProgram(const std::string& args, const std::string& environment = "") {
    ProgramRun run;
    std::string command = environment + " " + ICICLE_DESKTOP_EXE + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    std::size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
    int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

/// What a run wrote to each stream, kept apart.
struct ProgramStreams {
    int status = -1;
    std::string out, err;
};

/// As runProgram, with standard output and standard error in files of scratchDir.
inline ProgramStreams runProgramStreams(const std::string& args, const std::string& scratchDir,
                                        const std::string& environment = "") {
    ProgramStreams run;
    const std::string out = scratchDir + "/stdout.txt", err = scratchDir + "/stderr.txt";
    std::string command = environment + " " + ICICLE_DESKTOP_EXE + " " + args + " >" + out + " 2>" + err;
    int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    auto read = [](const std::string& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    run.out = read(out);
    run.err = read(err);
    return run;
}

}  // namespace desktop_test
