/*
 * Loads the statistics inside one store transaction. Login data comes first because it sets
 * mCurDate, from which the days since the stored enable date are counted.
 */
#include "shell/StatsData.h"

#include "core/ZRKHelper.h"
#include "storage/ZRKDefSyncData.h"

void StatsData::init() {
    auto& store = ZRKDefSyncData::shared();
    store.begin();
    initLoginData();
    initAppData();
    if (!store.hasDataKey(KEY_ENABLE_DATE)) {
        mStatsEnableDays = 0;
        store.setIntDataByKey(KEY_ENABLE_DATE, mCurDate);
    } else {
        mStatsEnableDays = ZRKHelper::diffDate(mCurDate, store.getIntDataByKey(KEY_ENABLE_DATE, mCurDate));
    }
    store.commit();
}
