// Child process handling for the window tests.
#include "tests/window/Program.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace xtest {

// Forks, points the child's output at a file and replaces the child with the program; the parent
// keeps the pid for waiting and killing. args[0] must be the program's path, as execv does not
// search PATH. If fork fails, _pid is -1 and the other calls that use it do nothing.
Program::Program(const std::vector<std::string>& args, const std::string& display,
                 const std::string& outputFile)
    : _outputFile(outputFile) {
    _pid = fork();
    if (_pid != 0) return;
    prctl(PR_SET_PDEATHSIG, SIGKILL);  // a test that is killed takes the program with it
    int out = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, 1);
    dup2(out, 2);
    setenv("DISPLAY", display.c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only if execv failed. _exit skips the exit handlers and buffers copied from the test
    // process.
    _exit(127);
}

Program::~Program() {
    if (_pid <= 0) return;
    kill(_pid, SIGKILL);
    // Collects the killed child so that no zombie stays behind.
    waitpid(_pid, nullptr, 0);
}

int Program::waitForExit(double seconds) {
    if (_pid <= 0) return -1;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int raw = 0;
    while (waitpid(_pid, &raw, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The pid may be reused from here on, so the destructor must not kill it.
    _pid = -1;
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::string Program::output() const {
    std::ifstream in(_outputFile);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace xtest
