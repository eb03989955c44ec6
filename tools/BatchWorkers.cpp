/*
 * Spreads numbered jobs over forked processes and gathers their outcome in the parent. Run fills a
 * queue pipe with the job indices and forks; each child loops in Work, taking one index per read
 * and answering through Send on a second pipe. The parent parses those lines, passes progress on,
 * notes failures and finished jobs, then reaps the children and settles the result. Both reading
 * sides stop at end of file, so the order in which pipe ends are closed matters.
 */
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

[[noreturn]] void Work(int queue, int results, const BatchWorkers::Job& job) {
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
    // _exit writes out no stream buffers, so output of the jobs would be lost without these
    // flushes.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    _exit(0);  // the parent's teardown is the parent's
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
    // Closed before the fork so that no worker inherits the write end; otherwise read in Work
    // would block on the drained queue instead of returning 0.
    close(queue[1]);
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);  // nothing buffered is written twice

    std::vector<pid_t> pids;
    for (int w = 0; queued && w < mWorkers; ++w) {
        pid_t pid = fork();
        if (pid == 0) {
            close(results[0]);
            Work(queue[0], results[1], job);
        }
        if (pid > 0) pids.push_back(pid);
    }
    close(queue[0]);
    // Once the parent's copy is closed, the read loop below ends when the last worker has exited.
    close(results[1]);

    std::map<size_t, std::string> failures;
    std::vector<bool> done(count, false);
    std::string pending;
    char buffer[4096];
    for (ssize_t n; (n = read(results[0], buffer, sizeof buffer)) > 0;) {
        pending.append(buffer, static_cast<size_t>(n));
        // A read may end in the middle of a message; the tail waits in pending. "E12 bad" splits
        // into kind E, index 12 and text "bad".
        for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
            const std::string line = pending.substr(0, end);
            const size_t space = line.find(' ');
            const size_t index = std::stoul(line.substr(1, space - 1));
            const std::string text = line.substr(space + 1);
            if (line[0] == 'P' && progress) progress(text);
            if (line[0] == 'E') failures[index] = text;
            // A failed job counts as done too, so only jobs without any answer are reported as
            // unfinished below.
            if (line[0] != 'P' && index < count) done[index] = true;
        }
    }
    close(results[0]);
    if (pids.empty()) return error = queued ? "no worker process could be started" : "the job queue failed", false;
    bool workersOk = true;
    for (pid_t pid : pids) {
        int status = 0;
        waitpid(pid, &status, 0);
        workersOk &= WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    if (!failures.empty()) return error = failures.begin()->second, false;
    for (size_t i = 0; i < count; ++i)
        if (!done[i]) return error = "job " + std::to_string(i + 1) + ": its worker ended before finishing it", false;
    if (!workersOk) return error = "a worker process failed", false;
    return true;
}
