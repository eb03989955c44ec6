/*
 * Tests how the date model notices a new day and runs the work registered for it. Tests register
 * steps through Record, move the clock, and call checkDateCheck, or call handleDateChange to run
 * the steps without a change of date. Each recorded name also tells whether the database
 * transaction was open, so comparing the list checks the order and the transaction together.
 */
#include <stdexcept>

#include "shell/ZRKDateModel.h"
#include "shell/ZRKGameTimeModel.h"
#include "storage/ZRKDefSyncData.h"
#include "storage/ZRKSqliteData.h"
#include "tests/support/engine/CalendarFixture.h"

class ZRKDateModelTest : public CalendarFixture {
protected:
    static ZRKDateModel& Dates() { return ZRKDateModel::Inst(); }
    // Records each step's run and whether it ran inside the database transaction.
    void Record(NewDayStep step, const std::string& name) {
        Dates().SetNewDayWork(step, [this, name] {
            bool inTransaction = ZRKSqliteData::shared()->getSqlite()->OnTrans();
            // A step run without a transaction gets a suffix, so it no longer equals the plain
            // name the tests expect.
            mRuns.push_back(name + (inTransaction ? "" : " (outside)"));
        });
    }
    std::vector<std::string> mRuns;
};

TEST_F(ZRKDateModelTest, NewDayRunsOnceWhenTheCalendarMovesOn) {
    Record(NewDayStep::eSign, "sign");
    SetLocal(2023, 2, 28, 23, 59);
    Dates().checkDateCheck();  // the first check only learns the day
    Dates().checkDateCheck();
    EXPECT_TRUE(mRuns.empty());
    EXPECT_EQ(Dates().TodayDate(), 20230228);

    SetLocal(2023, 3, 1, 0, 1);  // back from the background after midnight
    Dates().checkDateCheck();
    // The day was taken over by the call before, so this one must not run the step again.
    Dates().checkDateCheck();
    EXPECT_EQ(mRuns, std::vector<std::string>{"sign"});

    SetLocal(2023, 2, 27, 10, 0);  // clock moved back: nothing
    Dates().checkDateCheck();
    // The known day stays at 1 March when the clock goes back. If it followed, the return to 1
    // March below would count as another new day.
    EXPECT_EQ(Dates().TodayDate(), 20230301);
    SetLocal(2023, 3, 1, 10, 0);
    Dates().checkDateCheck();
    EXPECT_EQ(mRuns.size(), 1u);
}

TEST_F(ZRKDateModelTest, StepsRunInTheirFixedOrderInOneTransaction) {
    // Registered out of order on purpose: the order of running belongs to the model, not to the
    // calls.
    Record(NewDayStep::eLevels, "levels");
    Record(NewDayStep::eStatistics, "statistics");
    Record(NewDayStep::eAds, "ads");
    Record(NewDayStep::eDailyQuest, "daily");
    Record(NewDayStep::eSign, "first sign");
    Record(NewDayStep::eSign, "sign");  // replaces the earlier one
    Dates().handleDateChange();
    EXPECT_EQ(mRuns, (std::vector<std::string>{"statistics", "sign", "daily", "ads", "levels"}));
    EXPECT_FALSE(ZRKSqliteData::shared()->getSqlite()->OnTrans());
}

TEST_F(ZRKDateModelTest, AFailingStepStillEndsTheTransaction) {
    // The sign step comes before the ads step, so its exception must keep "ads" from running. The
    // exception reaches the caller, but the transaction must not stay open.
    Dates().SetNewDayWork(NewDayStep::eSign, [] { throw std::runtime_error("sign failed"); });
    Record(NewDayStep::eAds, "ads");
    EXPECT_THROW(Dates().handleDateChange(), std::runtime_error);
    EXPECT_TRUE(mRuns.empty());
    EXPECT_FALSE(ZRKSqliteData::shared()->getSqlite()->OnTrans());
}

TEST_F(ZRKDateModelTest, NewDayResetsPlayTime) {
    // This first check makes 28 February the known day; without it the later check would only
    // learn the day and reset nothing.
    Dates().checkDateCheck();
    auto& time = ZRKGameTimeModel::Inst();
    time.addGameTime(90.f);
    time.saveGameTime();
    SetLocal(2023, 3, 1, 0, 0, 5);
    Dates().checkDateCheck();
    EXPECT_EQ(time.getGameTimeToday(), 0.f);
    EXPECT_EQ(ZRKDefSyncData::shared().getIntDataByKey(ZRKGameTimeModel::KEY_LAST_SAVE_PLAY_GAME_TIME_DATE), 20230301);
    // The default of -1 proves that the zero was written to the store and not just set in memory.
    EXPECT_EQ(ZRKDefSyncData::shared().getFloatDataByKey(ZRKGameTimeModel::KEY_PLAY_GAME_TIME_TODAY, -1.f), 0.f);
}
