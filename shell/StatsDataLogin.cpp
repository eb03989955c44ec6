/*
 * Works out the login statistics from times kept in the store. initLoginData loads the day count,
 * lets updateLoginInfo count today if it is new, then fills in the values that the latter skips on
 * a repeated start the same day.
 */
#include "shell/StatsDataLogin.h"

#include "core/ZRKHelper.h"
#include "storage/ZRKDefSyncData.h"

namespace {
constexpr int64_t DAY_SECONDS = 86400;

int DateOf(int64_t time) { return std::stoi(ZRKHelper::ConvertTimeToDateStr(time)); }

// The date of a stored login time; the flag date for none or one before the game existed.
int LoginDate(int64_t time) { return time <= StatsDataLogin::flagTime ? StatsDataLogin::flagDate : DateOf(time); }
}  // namespace

void StatsDataLogin::initLoginData() {
    auto& store = ZRKDefSyncData::shared();
    int64_t now = ZRKHelper::Time();
    // Read before updateLoginInfo, which overwrites this key on a new day.
    int64_t previous = store.getLongDataByKey(KEY_LOGIN_TIME, 0);
    mGameDays = store.getIntDataByKey(KEY_GAME_DAYS, 0);
    mFirstTimeStart = false;
    updateLoginInfo(true);
    if (previous > 0) {
        // Whole 24-hour spans, not calendar days: 47 hours away gives 1.
        mLeaveDays = static_cast<int>((now - previous) / DAY_SECONDS);
        mLastLoginDate = DateOf(previous);
    }
    mInstallDays = getInstallDays();
    mCurDate = ZRKHelper::getCurDateValue();
    mCurLoginTime = now;
}

void StatsDataLogin::updateLoginInfo(bool isInit) {
    auto& store = ZRKDefSyncData::shared();
    int64_t now = ZRKHelper::Time();
    int today = ZRKHelper::getCurDateValue();
    int64_t firstToday = store.getLongDataByKey(KEY_FIRST_LOGIN_TIME_TODAY, -1);
    // Today is already counted, so neither the store nor the members change.
    if (firstToday >= 0 && DateOf(firstToday) == today) return;

    store.setLongDataByKey(KEY_FIRST_LOGIN_TIME_TODAY, now);
    store.setIntDataByKey(KEY_PASS_LEVEL_TIMES_TODAY, 0);
    mFirstTimeStart = true;
    store.setIntDataByKey(KEY_GAME_DAYS, ++mGameDays);

    int64_t previous = store.getLongDataByKey(KEY_LOGIN_TIME, 0);
    // The old login time is moved to its own key before the new one replaces it.
    store.setLongDataByKey(KEY_LAST_LOGIN_TIME, previous);
    store.setLongDataByKey(KEY_LOGIN_TIME, now);

    int64_t first = store.getLongDataByKey(KEY_FIRST_LOGIN_TIME, -1);
    // On the very first start previous is 0, and the other branch would count the days since 1970.
    if (isInit && first < 0) {
        mLeaveDays = 0;
        store.setLongDataByKey(KEY_FIRST_LOGIN_TIME, now);
        first = now;
    } else {
        mLeaveDays = static_cast<int>((now - previous) / DAY_SECONDS);
    }
    mLastLoginDate = LoginDate(previous);
    mInstallDate = LoginDate(first);
    // Needs the first login time stored above; without that key the result is 0.
    mInstallDays = getInstallDays();
    mCurDate = today;
    mCurLoginTime = now;
    if (mInstallDays <= 7) ++mLoginDays7SinceInstall;
}

int StatsDataLogin::getInstallDays() const {
    auto& store = ZRKDefSyncData::shared();
    if (!store.hasDataKey(KEY_FIRST_LOGIN_TIME)) return 0;
    return ZRKHelper::diffDate(ZRKHelper::getCurDateValue(), DateOf(store.getLongDataByKey(KEY_FIRST_LOGIN_TIME, 0)));
}
