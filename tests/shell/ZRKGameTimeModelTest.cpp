/*
 * Tests the play time kept for the day and for the level. The model loads the day's total from two
 * stored keys, a date and a time, adds to it in memory, and writes it back only when asked. Tests
 * fill the keys through Store, load through Loaded, and compare the model with the store.
 */
#include "shell/ZRKGameTimeModel.h"
#include "storage/ZRKDefSyncData.h"
#include "tests/support/engine/CalendarFixture.h"

class ZRKGameTimeModelTest : public CalendarFixture {
protected:
    static void Store(int lastDate, float played) {
        ZRKDefSyncData::shared().setIntDataByKey(ZRKGameTimeModel::KEY_LAST_SAVE_PLAY_GAME_TIME_DATE, lastDate);
        ZRKDefSyncData::shared().setFloatDataByKey(ZRKGameTimeModel::KEY_PLAY_GAME_TIME_TODAY, played);
    }
    // Loads as a new run would: a fresh model over the same stored keys.
    static ZRKGameTimeModel& Loaded() {
        auto& model = ZRKGameTimeModel::Inst();
        // The instance may still hold values from an earlier case, so the load has to replace them
        // from the keys.
        model.initGameTime();
        return model;
    }
};

TEST_F(ZRKGameTimeModelTest, LoadKeepsTodaysTimeAndResetsAnOlderDay) {
    struct Case {
        int lastDate;
        float stored, expected;
        int dateAfter;
    };
    // Today is 20230228, and only a smaller stored date resets the time and moves the date to
    // today. A date of 0 counts as older too.
    const Case cases[] = {
        {20230228, 75.5f, 75.5f, 20230228},  // same day: kept
        {20230227, 75.5f, 0.f, 20230228},    // yesterday: reset
        {0, 12.f, 0.f, 20230228},            // never reset before
        {20230301, 30.f, 30.f, 20230301},    // a later day (clock moved back): kept
    };
    for (const Case& c : cases) {
        Store(c.lastDate, c.stored);
        auto& model = Loaded();
        EXPECT_FLOAT_EQ(model.getGameTimeToday(), c.expected) << c.lastDate;
        EXPECT_EQ(ZRKDefSyncData::shared().getIntDataByKey(ZRKGameTimeModel::KEY_LAST_SAVE_PLAY_GAME_TIME_DATE),
                  c.dateAfter)
            << c.lastDate;
    }
}

TEST_F(ZRKGameTimeModelTest, PlayTimeGrowsInMemoryAndIsSavedOnRequest) {
    auto& model = Loaded();
    // 120 steps of 0.5 make 60 in both counters, and 0.5 is exact in binary, so no rounding error
    // builds up.
    for (int i = 0; i < 120; ++i) {
        model.addGameTime(0.5f);
        model.addLevelGameTime(0.5f);
    }
    EXPECT_FLOAT_EQ(model.getGameTimeToday(), 60.f);
    EXPECT_FLOAT_EQ(model.getLevelGameTime(), 60.f);
    // Nothing has been saved yet, so the store still has no time.
    EXPECT_FLOAT_EQ(ZRKDefSyncData::shared().getFloatDataByKey(ZRKGameTimeModel::KEY_PLAY_GAME_TIME_TODAY), 0.f);
    model.saveGameTime();
    model.clearLevelTime();
    EXPECT_FLOAT_EQ(model.getLevelGameTime(), 0.f);

    // The stored total survives into the next run of the same day.
    platform::SingletonRegistry::ResetAll();
    // The reset also drops the engine's settings. The path must lead to the same folder and the
    // clock to the same day, or the 60 would not be found or would be reset.
    platform::Engine::Get().SetPersistentDataPath(mDataDir.string());
    platform::Engine::Get().GetClock().SetNowOverride([this] { return mNow; });
    EXPECT_FLOAT_EQ(Loaded().getGameTimeToday(), 60.f);
}
