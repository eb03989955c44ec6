#pragma once
#include <cstddef>
#include <functional>
#include <string>

// Runs jobs 0 … n−1 on forked worker processes, each worker taking the next job from a shared
// queue; the jobs' progress lines and results come back over a pipe. A worker is a copy of this
// process, engine and scene included, so a job may use them freely. A worker stops at its first
// failed job.
class BatchWorkers {
public:
    using Progress = std::function<void(const std::string&)>;
    // True when the job succeeded; otherwise `error` says why.
    using Job = std::function<bool(size_t index, std::string& error, const Progress& progress)>;

    explicit BatchWorkers(int workers) : mWorkers(workers) {}
    // False with the error of the lowest failed job (or of a worker that died) when any failed.
    bool Run(size_t count, const Progress& progress, const Job& job, std::string& error) const;

    static constexpr size_t MAX_JOBS = 16000;  // the queue must fit the pipe

private:
    int mWorkers;
};
