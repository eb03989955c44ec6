/*
 * Walks the daily sign-in through dates of March 2023 and checks the stored counters, the wallet
 * and the login event. Each step sets the local clock, lets newDay decide whether the date is
 * still open, and only then calls signIn. Two counts run side by side: the run of consecutive
 * days, which a gap resets, and the calendar of seven days, which a gap leaves alone.
 */
#include "core/ZRKEvent.h"
#include "features/ZRKSignCtrl.h"
#include "storage/ZRKGameConfig.h"
#include "tests/features/RetentionFixture.h"

namespace {

class ZRKSignCtrlTest : public RetentionFixture {
protected:
    void SetUp() override {
        RetentionFixture::SetUp();
        ZRKEvent::CumulativeLoginChange().Add(this, [this](int days) { mRaised.push_back(days); });
    }
    void TearDown() override {
        // The listener captures this test object, so it is removed under the same key before the
        // object goes away.
        ZRKEvent::CumulativeLoginChange().Remove(this);
        RetentionFixture::TearDown();
    }
    static ZRKSignCtrl& Sign() { return ZRKSignCtrl::shared(); }
    // Signs in on a day of March 2023, as the day change of a running game leaves it.
    void SignOn(int day) {
        SetLocal(2023, 3, day, 10, 0);
        Sign().newDay();
        Sign().signIn();
    }
    static bool Sent(const char* event) { return Store().getBoolDataByKey(std::string("fb_event_") + event); }
    std::vector<int> mRaised;
};

TEST_F(ZRKSignCtrlTest, RunsOfDaysGrowOnConsecutiveDaysAndRestartAfterAGap) {
    SignOn(1);
    EXPECT_EQ(Store().getIntDataByKey("ContinuousSignDays"), 1);
    EXPECT_EQ(Store().getIntDataByKey("MaxContinuousSignDays"), 1);
    EXPECT_EQ(Store().getStrDataByKey("LastSignDate"), "20230301");
    EXPECT_FALSE(Sign().getSignEnable());
    SignOn(2);
    SignOn(3);
    EXPECT_EQ(Store().getIntDataByKey("ContinuousSignDays"), 3);
    EXPECT_EQ(mRaised, (std::vector<int>{1, 2, 3}));

    SignOn(5);  // the 4th was missed
    EXPECT_EQ(Store().getIntDataByKey("ContinuousSignDays"), 1);
    EXPECT_EQ(Store().getIntDataByKey("MaxContinuousSignDays"), 3);
    EXPECT_EQ(Store().getIntDataByKey("SignDayNum"), 4);  // the calendar never goes back
    EXPECT_TRUE(Sent("L3") && Sent("L7"));                // a broken run can no longer send them
    // The fourth sign-in raised no event: its run is back at 1 while the best stays at 3.
    EXPECT_EQ(mRaised.size(), 3u);
}

TEST_F(ZRKSignCtrlTest, OncePerDateAndTheCalendarStartsOverAfterTheSeventh) {
    // Expected payment per day, indexed by day - 1; the full calendar adds up to 105.
    const int paid[] = {5, 5, 10, 10, 15, 20, 40};
    int wallet = Diamonds();
    for (int day = 1; day <= 7; ++day) {
        SignOn(day);
        wallet += paid[day - 1];
        EXPECT_EQ(Diamonds(), wallet) << day;
        EXPECT_EQ(Store().getIntDataByKey("SignDiamondDay" + std::to_string(day)), paid[day - 1]);
        Sign().signIn();  // a second time the same day pays nothing
        EXPECT_EQ(Diamonds(), wallet) << day;
    }
    EXPECT_EQ(Store().getIntDataByKey("SignDayNum"), 7);
    // The last sign-in was on the 7th, so a check that merely compared the dates for being
    // different would open the 6th again.
    SetLocal(2023, 3, 6, 10, 0);  // the clock set back re-opens nothing
    Sign().newDay();
    EXPECT_FALSE(Sign().getSignEnable());
    SetLocal(2023, 3, 8, 10, 0);
    Sign().newDay();
    EXPECT_TRUE(Sign().getSignEnable());
    EXPECT_EQ(Sign().getSignedDay(), 1);
    // The default of -1 tells a stored 0 from a missing key. The count of signed days is 0 while
    // getSignedDay already answers 1.
    EXPECT_EQ(Store().getIntDataByKey("SignDayNum", -1), 0);
}

TEST_F(ZRKSignCtrlTest, ACalendarOfFewerThanSevenDaysPaysNothing) {
    ZRKGameConfig cfg;
    ASSERT_TRUE(cfg.initWithString(R"({"SignCfg":[{"day":1,"diamond":0},{"day":2,"diamond":9}]})"));
    Sign().init(cfg);
    EXPECT_TRUE(mLog.Contains("SignCfg has 2 rows"));
    EXPECT_EQ(Sign().getSignCfg(2).diamond, 9);
    // Day 5 has no row here, and asking for it still gives an answer with 0 diamonds.
    EXPECT_EQ(Sign().getSignCfg(5).diamond, 0);
    int wallet = Diamonds();
    Sign().signIn();
    EXPECT_TRUE(Sign().getSignEnable());
    EXPECT_EQ(Store().getIntDataByKey("SignDayNum"), 0);
    EXPECT_EQ(Diamonds(), wallet);
}

}  // namespace
