#include "platform/Engine.h"
#include "puzzle/ZRKLevelModel.h"
#include "storage/ZRKDefSyncData.h"
#include "tests/support/engine/CalendarFixture.h"
#include "tests/support/game/GameFixture.h"

// The day turning for the started game: the shell and the modules as the game wires them.
class NewDayWorkTest : public CalendarOf<GameFixture> {
protected:
    static ZRKLevelModel& Levels() { return ZRKLevelModel::Inst(); }
    static int Stored(const char* key) { return ZRKDefSyncData::shared().getIntDataByKey(key, -1); }
    void SolveBoards(int n) {
        for (int i = 0; i < n; ++i) Levels().IncPlayerLevelCountToday();
    }
    void AwayAndBack() {
        platform::Engine::Get().SetFocus(false);
        Frames(1);
        platform::Engine::Get().SetFocus(true);
        Frames(1);
    }
};

TEST_F(NewDayWorkTest, TheLevelCountersRollOverAtEveryMidnightTheGameRunsThrough) {
    SetLocal(2023, 2, 28, 23, 58);
    ASSERT_TRUE(StartGame());
    // A first start only begins counting today: the last day keeps its default.
    EXPECT_EQ(Stored(ZRKLevelModel::LAST_CALC_TOTAL_TIMES_DATE_KEY), 20230228);
    EXPECT_EQ(Levels().ReadPlayLevelCountLast(), 8);
    SolveBoards(3);

    // Midnight passes before the game ever lost focus; coming back after it turns the day.
    SetLocal(2023, 3, 1, 0, 5);
    AwayAndBack();
    EXPECT_EQ(Levels().ReadPlayLevelCountLast(), 3);
    EXPECT_EQ(Levels().ReadPlayLevelCountToday(), 0);
    EXPECT_EQ(Stored(ZRKLevelModel::LAST_CALC_TOTAL_TIMES_DATE_KEY), 20230301);

    SolveBoards(2);
    AwayAndBack();  // the same day: nothing moves
    EXPECT_EQ(Levels().ReadPlayLevelCountToday(), 2);
    SetLocal(2023, 3, 2, 9, 0);
    AwayAndBack();
    EXPECT_EQ(Levels().ReadPlayLevelCountLast(), 2);
    EXPECT_EQ(Levels().ReadPlayLevelCountToday(), 0);
}

TEST_F(NewDayWorkTest, AStartOnALaterDayRollsTheCountersOverByTheirOwnDate) {
    auto& store = ZRKDefSyncData::shared();
    store.setIntDataByKey(ZRKLevelModel::LEVEL_COUNT_TODAY_KEY, 6);
    store.setIntDataByKey(ZRKLevelModel::LEVEL_COUNT_LAST_KEY, 1);
    store.setIntDataByKey(ZRKLevelModel::LAST_CALC_TOTAL_TIMES_DATE_KEY, 20230225);
    ASSERT_TRUE(StartGame());
    EXPECT_EQ(Levels().ReadPlayLevelCountLast(), 6);
    EXPECT_EQ(Levels().ReadPlayLevelCountToday(), 0);
    EXPECT_EQ(Stored(ZRKLevelModel::LAST_CALC_TOTAL_TIMES_DATE_KEY), 20230228);
}
