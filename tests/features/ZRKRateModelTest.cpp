/*
 * Checks when the rating prompt may be offered, by writing the two play counts, the reward-level
 * mark and the stored date directly and then asking CanShowRate. Each case asks twice with the
 * counts changed in between, so the second answer shows whether the first one used up the day.
 */
#include "features/ZRKRateModel.h"
#include "puzzle/ZRKLevelModel.h"
#include "tests/features/RetentionFixture.h"

namespace {

class ZRKRateModelTest : public RetentionFixture {
protected:
    void SetUp() override {
        RetentionFixture::SetUp();
        mDueBoards = false;
        ASSERT_TRUE(StartGame());
        Store().setIntDataByKey(ZRKRateModel::RATE_DATE_KEY, 0);
    }
    static ZRKRateModel& Rate() { return ZRKRateModel::Inst(); }
    static void Counts(int today, int last) {
        ZRKLevelModel::Inst().SavePlayLevelCountToday(today);
        ZRKLevelModel::Inst().SavePlayLevelCountLast(last);
    }
};

TEST_F(ZRKRateModelTest, OfferedOnceADayWhenTodayMatchesTheLastDayOrAfterARewardLevel) {
    struct Case {
        int today, last;
        bool rewardLevel, offered;
    };
    for (Case c :
         {Case{2, 3, false, false}, Case{3, 3, false, true}, Case{0, 0, false, true}, Case{1, 5, true, true}}) {
        Store().setIntDataByKey(ZRKRateModel::RATE_DATE_KEY, 20230227);  // offered yesterday
        Counts(c.today, c.last);
        Rate().SetRewardLevel(c.rewardLevel);
        EXPECT_EQ(Rate().CanShowRate(), c.offered) << c.today << "/" << c.last;
        EXPECT_FALSE(Rate().IsRewardLevel());
        EXPECT_EQ(Rate().ReadRateDate(), c.offered ? 20230228 : 20230227);
        // The counts 9 and 1 no longer match, so only the reward mark can allow this second offer.
        // It succeeds for 2/3, whose refusal left the date at 20230227, and fails for 3/3, which
        // moved it to 20230228.
        Counts(9, 1);
        Rate().SetRewardLevel(true);
        EXPECT_EQ(Rate().CanShowRate(), !c.offered);  // never twice on one date
    }
}

}  // namespace
