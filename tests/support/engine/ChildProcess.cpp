/*
 * Runs a program with its standard output connected to a pipe that the test reads line by line.
 * The constructor forks and execs; Kill and Wait reap the child, and the destructor does so if
 * neither was called.
 */
#include "tests/support/engine/ChildProcess.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args) {
    int out[2];
    if (pipe(out) != 0) return;
    std::vector<std::string> all = {program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers refer into the strings of `all`, which must not change again before execv.
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    mPid = fork();
    if (mPid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        execv(argv[0], argv.data());
        // Reached only if execv fails. _exit skips the exit handlers and stdio buffers copied from
        // the test process.
        _exit(127);
    }
    // While the parent held a write end, ReadLine would never see the end of output.
    close(out[1]);
    mOut = out[0];
}

ChildProcess::~ChildProcess() {
    if (mPid > 0) Kill(SIGTERM);
    if (mOut >= 0) close(mOut);
}

std::string ChildProcess::ReadLine() {
    std::string line;
    char c;
    while (read(mOut, &c, 1) == 1 && c != '\n') line += c;
    return line;
}

int ChildProcess::Kill(int signal) {
    kill(mPid, signal);
    return Wait();
}

int ChildProcess::Wait() {
    int status = 0;
    waitpid(mPid, &status, 0);
    // Marks the child as reaped, so the destructor does not signal a process id that may since
    // belong to another process.
    mPid = -1;
    return status;
}

// The URL must end in a slash followed by a space. In ADDR:8080/ the last colon before that slash
// precedes the port, and atoi stops at the slash, giving 8080.
int ListeningPort(const std::string& line) {
    const size_t start = line.find("http://");
    const size_t end = line.find("/ ", start);
    if (start == std::string::npos || end == std::string::npos) return -1;
    const size_t colon = line.rfind(':', end);
    return colon == std::string::npos ? -1 : std::atoi(line.c_str() + colon + 1);
}
