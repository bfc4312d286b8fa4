// The real desktop program run as a child process on a given display, its output kept in a file.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace xtest {

class Program {
public:
    /// Starts the program with args on display; output (stdout and stderr) goes to outputFile.
    Program(const std::vector<std::string>& args, const std::string& display, const std::string& outputFile);
    /// Kills the program if it still runs.
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    pid_t pid() const { return _pid; }
    /// Waits up to seconds for the program to end; its exit status, or -1 if it did not end
    /// (or was killed by a signal).
    int waitForExit(double seconds);
    /// Everything it printed so far.
    std::string output() const;

private:
    pid_t _pid = -1;
    std::string _outputFile;
};

}  // namespace xtest
