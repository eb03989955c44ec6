/*
 * Tests the statistics on installs, versions and days played under a clock the test sets. Start()
 * plays the part of launching the game: it drops all singletons and builds them again over the
 * same data folder, so only stored keys carry over from one start to the next. Tests move the
 * clock with SetLocal, then either start again or call updateLoginInfo on the running game, and
 * compare the counters with the stored keys.
 */
#include "platform/Singleton.h"
#include "shell/StatsData.h"
#include "storage/ZRKDefSyncData.h"
#include "tests/support/engine/CalendarFixture.h"

class StatsDataTest : public CalendarFixture {
protected:
    // A start of the game at the fixture's current time, with the given app version.
    StatsData& Start(const std::string& version = "1.4") {
        // This also drops the engine, so its data path, its clock and the version source must be
        // set again before StatsData is first asked for.
        platform::SingletonRegistry::ResetAll();
        auto& engine = platform::Engine::Get();
        engine.SetPersistentDataPath(mDataDir.string());
        // The lambda reads mNow on each call, so a later SetLocal also moves the time for a game
        // that is already running.
        engine.GetClock().SetNowOverride([this] { return mNow; });
        StatsDataApp::SetVersionSource([version] { return version; });
        return StatsData::shared();
    }
    static ZRKDefSyncData& Store() { return ZRKDefSyncData::shared(); }
};

TEST_F(StatsDataTest, FirstInstallCountsOneDayFromToday) {
    StatsData& stats = Start();
    EXPECT_TRUE(stats.IsAppInstall());
    EXPECT_TRUE(stats.IsAppUpdate());
    EXPECT_FLOAT_EQ(stats.AppVersion(), 1.4f);
    EXPECT_EQ(stats.GameDays(), 1);
    EXPECT_EQ(stats.InstallDays(), 0);
    // Dates are integers of the form year, month, day: 28 February 2023 is 20230228.
    EXPECT_EQ(stats.InstallDate(), 20230228);
    // No earlier login exists, so the last login date is the flag value and not a real day.
    EXPECT_EQ(stats.LastLoginDate(), StatsDataLogin::flagDate);
    EXPECT_EQ(stats.LeaveDays(), 0);
    EXPECT_TRUE(stats.FirstTimeStart());
    EXPECT_EQ(stats.LoginDays7SinceInstall(), 1);
    EXPECT_EQ(stats.StatsEnableDays(), 0);
    EXPECT_EQ(Store().getIntDataByKey("StatsGameDays"), 1);
    EXPECT_EQ(Store().getLongDataByKey("FirstLoginTime"), static_cast<int64_t>(mNow));
    EXPECT_EQ(Store().getLongDataByKey("LoginTime"), static_cast<int64_t>(mNow));
    EXPECT_EQ(Store().getIntDataByKey("StatsDataEnableDate"), 20230228);
    EXPECT_FLOAT_EQ(Store().getFloatDataByKey("StatsAppVersion"), 1.4f);
}

TEST_F(StatsDataTest, ASecondStartOnTheSameDayCountsNothing) {
    Start();
    // Kept before SetLocal changes mNow: the stored login time must remain that of the day's first
    // start.
    int64_t firstLogin = static_cast<int64_t>(mNow);
    SetLocal(2023, 2, 28, 22, 30);
    StatsData& stats = Start();
    EXPECT_FALSE(stats.IsAppInstall());
    EXPECT_FALSE(stats.IsAppUpdate());
    EXPECT_FALSE(stats.FirstTimeStart());
    EXPECT_EQ(stats.GameDays(), 1);
    EXPECT_EQ(stats.LeaveDays(), 0);
    // The first start of the day gave 1 here. A repeated start on that day gives 0.
    EXPECT_EQ(stats.LoginDays7SinceInstall(), 0);
    EXPECT_EQ(Store().getLongDataByKey("LoginTime"), firstLogin);
}

TEST_F(StatsDataTest, AStartAfterThreeDaysAwayAndAnUpdate) {
    Start();
    // A counter for a single day, given a value here so that its reset on the new day can be seen.
    Store().setIntDataByKey("StatsPassLevelTimesToday", 5);
    int64_t firstLogin = static_cast<int64_t>(mNow);
    SetLocal(2023, 3, 3, 12, 0);
    StatsData& stats = Start("1.5");
    EXPECT_FALSE(stats.IsAppInstall());
    EXPECT_TRUE(stats.IsAppUpdate());
    // Game days count the days on which the game was started, 28 February and 3 March, so 2. The
    // days since install and the days away count the time between them, so 3.
    EXPECT_EQ(stats.GameDays(), 2);
    EXPECT_EQ(stats.LeaveDays(), 3);
    EXPECT_EQ(stats.InstallDays(), 3);
    EXPECT_EQ(stats.InstallDate(), 20230228);
    EXPECT_EQ(stats.LastLoginDate(), 20230228);
    EXPECT_EQ(stats.StatsEnableDays(), 3);
    EXPECT_EQ(Store().getLongDataByKey("LastLoginTime"), firstLogin);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(Store().getIntDataByKey("StatsPassLevelTimesToday", -1), 0);
    EXPECT_FLOAT_EQ(Store().getFloatDataByKey("StatsAppVersion"), 1.5f);
}

TEST_F(StatsDataTest, ADayChangeWhileRunningCountsTheNewDayOnce) {
    StatsData& stats = Start();
    SetLocal(2023, 3, 1, 0, 5);
    stats.updateLoginInfo(false);
    // The second call falls on the same day and must not raise any counter.
    stats.updateLoginInfo(false);
    EXPECT_EQ(stats.GameDays(), 2);
    // Install days follow the calendar, so five minutes past midnight is already day 1, while the
    // days away need full days.
    EXPECT_EQ(stats.InstallDays(), 1);
    EXPECT_EQ(stats.LeaveDays(), 0);  // 12 h 5 min since the last login
    EXPECT_EQ(stats.LoginDays7SinceInstall(), 2);
    // Past the first week the run still counts days but no longer first-week logins.
    SetLocal(2023, 3, 10, 9, 0);
    stats.updateLoginInfo(false);
    EXPECT_EQ(stats.GameDays(), 3);
    // From 1 March 00:05 to 10 March 09:00 is nine full days and some hours, which are cut off.
    EXPECT_EQ(stats.LeaveDays(), 9);
    EXPECT_EQ(stats.LoginDays7SinceInstall(), 2);
}

TEST_F(StatsDataTest, VersionCodeNeedsExactlyTwoNumericParts) {
    // Two numeric parts give major * 1000 + minor: "1.4" becomes 1004 and "2.15" becomes 2015.
    // Anything else falls back to 100.
    const std::pair<const char*, int> cases[] = {{"1.4", 1004},  {"2.15", 2015}, {"1", 100},
                                                 {"1.2.3", 100}, {"", 100},      {"a.b", 100}};
    for (const auto& [version, code] : cases) {
        // The pointer is copied under a new name because, before C++20, a lambda cannot capture a
        // structured binding.
        StatsDataApp::SetVersionSource([text = version] { return std::string(text); });
        EXPECT_EQ(StatsData::shared().getCurVersionCode(), code) << version;
    }
}
