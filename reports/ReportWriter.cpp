/*
 * Runs one thread that turns single reports into batched commits. Submit queues a report with its
 * promise under mMutex and wakes the thread; Run moves up to MAX_BATCH entries out, inserts them
 * without holding the lock, and then settles their promises.
 */
#include "reports/ReportWriter.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstddef>

// mThread is declared last in the class, so the store, mutex and queue exist before Run touches
// them.
ReportWriter::ReportWriter(std::unique_ptr<ReportStore> store) : mStore(std::move(store)), mThread([this] { Run(); }) {}

ReportWriter::~ReportWriter() {
    {
        std::lock_guard lock(mMutex);
        mStopping = true;
    }
    mWake.notify_one();
    // Run returns only once the queue is empty, so reports still waiting are answered before the
    // join ends.
    mThread.join();
}

std::future<bool> ReportWriter::Submit(Report report) {
    std::promise<bool> stored;
    std::future<bool> result = stored.get_future();
    {
        std::lock_guard lock(mMutex);
        mQueue.push_back({std::move(report), std::move(stored)});
    }
    mWake.notify_one();
    return result;
}

void ReportWriter::Run() {
    std::vector<Pending> batch;
    std::vector<Report> reports;
    for (;;) {
        {
            std::unique_lock lock(mMutex);
            mWake.wait(lock, [this] { return mStopping || !mQueue.empty(); });
            if (mQueue.empty()) return;  // stopping, and everything handed over is written
            // With 2500 reports waiting, the rounds take 1000, 1000 and 500, oldest first.
            const auto take = static_cast<std::ptrdiff_t>(std::min(mQueue.size(), MAX_BATCH));
            batch.assign(std::make_move_iterator(mQueue.begin()), std::make_move_iterator(mQueue.begin() + take));
            mQueue.erase(mQueue.begin(), mQueue.begin() + take);
        }
        reports.clear();
        for (Pending& p : batch) reports.push_back(p.report);
        bool ok = true;
        try {
            mStore->Insert(reports);
        } catch (const StoreError& e) {
            fmt::print(stderr, "cropfit-reports: {} reports not stored: {}\n", reports.size(), e.what());
            ok = false;
        }
        for (Pending& p : batch) p.stored.set_value(ok);
        batch.clear();
    }
}
