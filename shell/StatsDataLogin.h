#pragma once
#include <cstdint>

#include "shell/StatsDataTimeChecker.h"

// The player's days with the game: game days, days since install, days away, first-week
// logins.
class StatsDataLogin : public StatsDataTimeChecker {
public:
    static constexpr const char* KEY_GAME_DAYS = "StatsGameDays";
    static constexpr const char* KEY_FIRST_LOGIN_TIME_TODAY = "FisrtLoginTimeToday";
    static constexpr const char* KEY_LOGIN_TIME = "LoginTime";
    static constexpr const char* KEY_LAST_LOGIN_TIME = "LastLoginTime";
    static constexpr const char* KEY_FIRST_LOGIN_TIME = "FirstLoginTime";
    static constexpr const char* KEY_PASS_LEVEL_TIMES_TODAY = "StatsPassLevelTimesToday";
    static constexpr int64_t flagTime = 1451577600;
    static constexpr int flagDate = 20160101;

    // Counts a new game day when today is not counted yet; `isInit` at start-up, false from
    // the day-change work of a running game.
    void updateLoginInfo(bool isInit);
    int getInstallDays() const;

    int InstallDate() const { return mInstallDate; }
    int InstallDays() const { return mInstallDays; }
    int LastLoginDate() const { return mLastLoginDate; }
    int CurDate() const { return mCurDate; }
    int LeaveDays() const { return mLeaveDays; }
    int64_t CurLoginTime() const { return mCurLoginTime; }
    bool FirstTimeStart() const { return mFirstTimeStart; }
    int GameDays() const { return mGameDays; }
    int LoginDays7SinceInstall() const { return mLoginDays7SinceInstall; }

protected:
    void initLoginData();

    int mInstallDate = flagDate;
    int mInstallDays = 0;
    int mLastLoginDate = flagDate;
    int mCurDate = 0;
    int mLeaveDays = 0;
    int64_t mCurLoginTime = 0;
    bool mFirstTimeStart = false;
    int mGameDays = 0;
    int mLoginDays7SinceInstall = 0;
};
