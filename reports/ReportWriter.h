#pragma once
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "reports/ReportStore.h"

// The one writer of a store. Requests hand their report over and wait; the writer takes
// whatever has queued up meanwhile and commits it as one batch, then answers them all. So
// nothing is acknowledged before it is stored, and a busy collector commits in big batches.
class ReportWriter {
public:
    static constexpr size_t MAX_BATCH = 1000;

    explicit ReportWriter(std::unique_ptr<ReportStore> store);
    ~ReportWriter();
    ReportWriter(const ReportWriter&) = delete;
    ReportWriter& operator=(const ReportWriter&) = delete;

    // Becomes true once the report is committed, false when the store refused the batch.
    std::future<bool> Submit(Report report);

private:
    struct Pending {
        Report report;
        std::promise<bool> stored;
    };
    void Run();

    std::unique_ptr<ReportStore> mStore;
    std::mutex mMutex;
    std::condition_variable mWake;
    std::vector<Pending> mQueue;
    bool mStopping = false;
    std::thread mThread;
};
