/*
 * Detects a new day by comparing the current date with the last one seen, then runs the registered
 * work in enum order inside one store transaction.
 */
#include "shell/ZRKDateModel.h"

#include "core/ZRKHelper.h"
#include "shell/StatsData.h"
#include "shell/ZRKGameTimeModel.h"
#include "storage/ZRKDefSyncData.h"

// Fills two places; the others stay empty, and are skipped, until a module sets them.
ZRKDateModel::ZRKDateModel() {
    SetNewDayWork(NewDayStep::eStatistics, [] { StatsData::shared().updateLoginInfo(false); });
    SetNewDayWork(NewDayStep::eGameTime, [] { ZRKGameTimeModel::Inst().resetData(); });
}

platform::Task ZRKDateModel::OnInit() { co_return; }

void ZRKDateModel::SetNewDayWork(NewDayStep step, ZrkVoidDelegate work) {
    mNewDayWork[static_cast<size_t>(step)] = std::move(work);
}

void ZRKDateModel::checkDateCheck() {
    int today = ZRKHelper::getCurDateValue();
    if (mTodayDate < 0) mTodayDate = today;
    if (mTodayDate < today) {
        // Updated before the work runs, so a step that throws is not repeated at the next check
        // that day.
        mTodayDate = today;
        handleDateChange();
    }
}

void ZRKDateModel::handleDateChange() {
    auto& store = ZRKDefSyncData::shared();
    store.begin();
    // A failing step still ends the transaction, so later writes are not left uncommitted.
    struct Commit {
        ZRKDefSyncData& store;
        ~Commit() { store.commit(); }
    } commit{store};
    for (const auto& work : mNewDayWork)
        if (work) work();
}
