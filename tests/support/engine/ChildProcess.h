#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

// A program of the build run beside a test, its standard output on a pipe; stopped (SIGTERM)
// when the test is done with it.
class ChildProcess {
public:
    // `program` is a path; `args` its arguments.
    ChildProcess(const std::string& program, const std::vector<std::string>& args);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The next line it prints (empty once it has closed its output).
    std::string ReadLine();
    // Sends `signal` and waits; returns the wait status.
    int Kill(int signal);
    // Waits for it to end by itself; returns the wait status.
    int Wait();

private:
    pid_t mPid = -1;
    int mOut = -1;
};

// The port in a "listening on http://ADDR:PORT/" line; -1 when there is none.
int ListeningPort(const std::string& line);
