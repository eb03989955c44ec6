#include "tools/BatchWorkers.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <map>
#include <vector>

namespace {

// One message, written at once so that the workers' messages never interleave.
void Send(int fd, char kind, size_t index, std::string text) {
    // A newline ends a message for the parser in Run, so the text itself must hold none.
    std::replace(text.begin(), text.end(), '\n', ' ');
    // The cut at 3000 bytes keeps the line under 4096, up to which Linux writes to a pipe in one
    // piece.
    std::string line = std::string(1, kind) + std::to_string(index) + " " + text.substr(0, 3000) + "\n";
    for (size_t done = 0; done < line.size();) {
        ssize_t n = write(fd, line.data() + done, line.size() - done);
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

// Waits for the workers a process forked; false when any failed.
bool WaitAll(const std::vector<pid_t>& pids) {
    bool ok = true;
    for (pid_t pid : pids) {
        int status = 0;
        waitpid(pid, &status, 0);
        ok &= WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    return ok;
}

// A worker: takes jobs until the queue is empty, then waits for the workers it forked, and
// fails when any of them did.
[[noreturn]] void Work(int queue, int results, const BatchWorkers::Job& job, const std::vector<pid_t>& below) {
    for (uint32_t index = 0; read(queue, &index, sizeof index) == sizeof index;) {
        std::string error;
        bool ok = false;
        try {
            ok = job(index, error, [&](const std::string& line) { Send(results, 'P', index, line); });
        } catch (const std::exception& e) {
            error = e.what();
        }
        Send(results, ok ? 'R' : 'E', index, error);
        if (!ok) break;
    }
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    _exit(WaitAll(below) ? 0 : 1);  // the parent's teardown is the parent's
}

// Forks `workers` workers, half of them below the first, and so on: a fork copies the page
// tables of the whole process, so forking them one after another would hold the last back by
// all the others' forks. Each child closes `parentEnd` (-1: none). The pids of the ones forked here.
std::vector<pid_t> Spawn(int workers, int queue, int results, int parentEnd, const BatchWorkers::Job& job) {
    std::vector<pid_t> pids;
    while (workers > 0) {
        const int share = (workers + 1) / 2;  // the child and the workers it forks
        const pid_t pid = fork();
        if (pid == 0) {
            if (parentEnd >= 0) close(parentEnd);
            Work(queue, results, job, Spawn(share - 1, queue, results, -1, job));
        }
        if (pid > 0) pids.push_back(pid);
        workers -= share;
    }
    return pids;
}

}  // namespace

bool BatchWorkers::Run(size_t count, const Progress& progress, const Job& job, std::string& error) const {
    if (count > MAX_JOBS) return error = "too many jobs for one batch: " + std::to_string(count), false;
    int queue[2], results[2];
    if (pipe(queue) != 0) return error = "no pipe for the workers", false;
    if (pipe(results) != 0) {
        close(queue[0]), close(queue[1]);
        return error = "no pipe for the workers", false;
    }
    std::vector<uint32_t> indices(count);
    for (size_t i = 0; i < count; ++i) indices[i] = static_cast<uint32_t>(i);
    bool queued =
        write(queue[1], indices.data(), count * sizeof(uint32_t)) == static_cast<ssize_t>(count * sizeof(uint32_t));
    close(queue[1]);
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);  // nothing buffered is written twice

    const std::vector<pid_t> pids =
        queued ? Spawn(mWorkers, queue[0], results[1], results[0], job) : std::vector<pid_t>{};
    close(queue[0]);
    close(results[1]);

    std::map<size_t, std::string> failures;
    std::vector<bool> done(count, false);
    std::string pending;
    char buffer[4096];
    for (ssize_t n; (n = read(results[0], buffer, sizeof buffer)) > 0;) {
        pending.append(buffer, static_cast<size_t>(n));
        for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
            const std::string line = pending.substr(0, end);
            const size_t space = line.find(' ');
            const size_t index = std::stoul(line.substr(1, space - 1));
            const std::string text = line.substr(space + 1);
            if (line[0] == 'P' && progress) progress(text);
            if (line[0] == 'E') failures[index] = text;
            if (line[0] != 'P' && index < count) done[index] = true;
        }
    }
    close(results[0]);
    if (pids.empty()) return error = queued ? "no worker process could be started" : "the job queue failed", false;
    const bool workersOk = WaitAll(pids);
    if (!failures.empty()) return error = failures.begin()->second, false;
    for (size_t i = 0; i < count; ++i)
        if (!done[i]) return error = "job " + std::to_string(i + 1) + ": its worker ended before finishing it", false;
    if (!workersOk) return error = "a worker process failed", false;
    return true;
}
