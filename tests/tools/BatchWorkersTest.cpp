/*
 * Runs batches of 60 jobs in forked workers and tallies what they report. The tallies rest on
 * progress text, because a map changed inside a worker would change only that process's copy.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <string>

#include "tools/BatchWorkers.h"

namespace {

// Each job says its index and the worker process that ran it.
BatchWorkers::Job Report(size_t dying) {
    return [dying](size_t index, std::string&, const BatchWorkers::Progress& progress) {
        // Ends the worker before it sends any message, so the parent learns of the job only by its
        // absence.
        if (index == dying) _exit(9);
        progress(std::to_string(index) + " " + std::to_string(getpid()));
        return true;
    };
}

}  // namespace

TEST(BatchWorkersTest, EveryJobRunsOnceAcrossAllTheWorkersAndADeadWorkersJobIsNamed) {
    for (int workers : {1, 2, 7, 15}) {
        std::map<size_t, int> runs;
        std::map<std::string, int> perWorker;
        std::string error;
        const bool ok = BatchWorkers(workers).Run(
            60,
            [&](const std::string& line) {
                // "12 4711" counts a run of job 12 by process 4711.
                ++runs[std::stoul(line.substr(0, line.find(' ')))];
                ++perWorker[line.substr(line.find(' ') + 1)];
            },
            Report(1000), error);
        ASSERT_TRUE(ok) << workers << " workers: " << error;
        ASSERT_EQ(runs.size(), 60u) << workers << " workers";
        for (const auto& [index, count] : runs) EXPECT_EQ(count, 1) << "job " << index;
        // Only an upper bound: quick workers may empty the queue before another takes a job.
        EXPECT_LE(perWorker.size(), static_cast<size_t>(workers));
    }

    // Workers fork workers of their own; one that dies leaves the others to finish the queue.
    std::map<size_t, int> runs;
    std::string error;
    EXPECT_FALSE(BatchWorkers(7).Run(
        60, [&](const std::string& line) { ++runs[std::stoul(line.substr(0, line.find(' ')))]; }, Report(13), error));
    // Index 13 is named as job 14, since the message counts from one.
    EXPECT_EQ(error, "job 14: its worker ended before finishing it");
    EXPECT_EQ(runs.size(), 59u);
}
