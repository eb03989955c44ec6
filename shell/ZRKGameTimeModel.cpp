/*
 * Loads today's play time from the player store at start and zeroes it, in memory and on disk,
 * when the stored date is older than today.
 */
#include "shell/ZRKGameTimeModel.h"

#include "core/ZRKHelper.h"
#include "storage/ZRKDefSyncData.h"

platform::Task ZRKGameTimeModel::OnInit() {
    initGameTime();
    co_return;
}

void ZRKGameTimeModel::initGameTime() {
    auto& store = ZRKDefSyncData::shared();
    mPlayGameTimeToday = store.getFloatDataByKey(KEY_PLAY_GAME_TIME_TODAY, 0.f);
    // Only an older stored date resets; a date value later than today's, as after the clock is set
    // back, keeps the total.
    if (store.getIntDataByKey(KEY_LAST_SAVE_PLAY_GAME_TIME_DATE, 0) < ZRKHelper::getCurDateValue()) resetData();
}

void ZRKGameTimeModel::saveGameTime() {
    ZRKDefSyncData::shared().setFloatDataByKey(KEY_PLAY_GAME_TIME_TODAY, mPlayGameTimeToday);
}

void ZRKGameTimeModel::resetData() {
    ZRKDefSyncData::shared().setIntDataByKey(KEY_LAST_SAVE_PLAY_GAME_TIME_DATE, ZRKHelper::getCurDateValue());
    mPlayGameTimeToday = 0;
    saveGameTime();
}
