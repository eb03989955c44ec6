/*
 * Decides whether to offer the rating prompt and, on a yes, stores today's date so that the next
 * yes waits for another date.
 */
#include "features/ZRKRateModel.h"

#include "core/ZRKHelper.h"
#include "puzzle/ZRKLevelModel.h"
#include "storage/ZRKDefSyncData.h"

bool ZRKRateModel::CanShowRate() {
    int today = ZRKHelper::getCurDateValue();
    // The reward flag is used up by each call, even one refused for the date, so it never carries
    // over to a later call.
    bool rewardLevel = mIsRewardLevel;
    mIsRewardLevel = false;
    if (ReadRateDate() == today) return false;
    const ZRKLevelModel& levels = ZRKLevelModel::Inst();
    // With 5 boards on the last day, 4 today is refused and 5 is enough; a reward level passes
    // with any number.
    if (levels.ReadPlayLevelCountToday() < levels.ReadPlayLevelCountLast() && !rewardLevel) return false;
    SaveRateDate(today);
    return true;
}

int ZRKRateModel::ReadRateDate() const { return ZRKDefSyncData::shared().getIntDataByKey(RATE_DATE_KEY, 0); }
void ZRKRateModel::SaveRateDate(int date) { ZRKDefSyncData::shared().setIntDataByKey(RATE_DATE_KEY, date); }
