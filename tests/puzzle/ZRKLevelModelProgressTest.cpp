/*
 * Checks what the level model stores as a player progresses: finished levels, flowers, unlocked
 * chapters, counters and the daily roll-over, and the play clock of the level manager. Tests call
 * the model and then read the store by its raw keys, which pins the key names and the stored form
 * as well as the values. The fixture records the finish events in the order they fire.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ZRKEvent.h"
#include "platform/Engine.h"
#include "puzzle/ZRKLevelManager.h"
#include "puzzle/ZRKLevelModel.h"
#include "storage/ZRKDefSyncData.h"
#include "tests/puzzle/ProgressFixture.h"

namespace {

class ZRKLevelModelProgressTest : public ProgressFixture {
protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        LoadLevels();
        // Both handlers append to one list, so a test can check the order between level and
        // chapter events as well as their number.
        ZRKEvent::FirstFinishLevel().Add(this, [this](const std::string& id) { mEvents.push_back("first " + id); });
        ZRKEvent::FinishChapter().Add(this, [this](int c) { mEvents.push_back("chapter " + std::to_string(c)); });
    }
    static ZRKLevelModel& Model() { return ZRKLevelModel::Inst(); }
    static ZRKDefSyncData& Store() { return ZRKDefSyncData::shared(); }
    std::vector<std::string> mEvents;
};

TEST_F(ZRKLevelModelProgressTest, CountersStoredAtTheirLimitStopThereWithALogLine) {
    // The largest 32-bit int; one more would overflow.
    constexpr int MAX = 2147483647;
    for (const char* key :
         {"level_chapter_flower2", "level_total_flower", "level_count_today", "collect_crop1", "quit_level_count_2_5"})
        Store().setIntDataByKey(key, MAX);
    // With chapter 2 finished up to level 4, level 5 below is a first finish and tries to add a
    // flower to both full counters.
    Model().SaveFinishLevel(2, 4);
    Model().IncFinishLevel("2_5");
    Model().IncPlayerLevelCountToday();
    Model().IncCollectCropCount(Crop::eStrawberry, 3);
    Model().IncQuitLevelCount("2_5");
    for (const char* key :
         {"level_chapter_flower2", "level_total_flower", "level_count_today", "collect_crop1", "quit_level_count_2_5"})
        EXPECT_EQ(Store().getIntDataByKey(key), MAX) << key;
    EXPECT_TRUE(mLog.Contains(platform::LogLevel::Error, "Counter level_total_flower is at its limit; 1 not added"));
    // The finish itself is still recorded, although its flower could not be added.
    EXPECT_EQ(Model().ReadFinishLevel(2), 5);
}

TEST_F(ZRKLevelModelProgressTest, AFirstFinishCountsOnceWithItsFlowerAndEvents) {
    // One number per chapter is stored, the last finished level: with 4, level 2_4 is finished and
    // 2_5 is not.
    Model().SaveFinishLevel(2, 4);
    EXPECT_TRUE(Model().IsLevelFinish("2_4"));
    EXPECT_FALSE(Model().IsLevelFinish("2_5"));

    Model().IncFinishLevel("2_5");
    EXPECT_EQ(Store().getIntDataByKey("level_finish_chapter_level2"), 5);
    EXPECT_EQ(Store().getIntDataByKey("level_chapter_flower2"), 1);
    EXPECT_EQ(Store().getIntDataByKey("level_total_flower"), 1);
    EXPECT_EQ(mEvents, std::vector<std::string>{"first 2_5"});

    Model().IncFinishLevel("2_5");  // a replay
    EXPECT_EQ(Model().ReadFinishLevel(2), 5);
    EXPECT_EQ(Model().ReadTotalFlower(), 1);
    EXPECT_EQ(mEvents.size(), 1u);
    // Chapter 2 has six levels and only five are done.
    EXPECT_FALSE(Model().IsChapterFinish(2));
}

TEST_F(ZRKLevelModelProgressTest, TheLastLevelOfAChapterFinishesTheChapterAfterTheLevel) {
    // The catalogue's chapter 1 ends at 1_3, so the third call finishes both the level and the
    // chapter.
    for (int n = 1; n <= 3; ++n) Model().IncFinishLevel("1_" + std::to_string(n));
    EXPECT_EQ(mEvents, (std::vector<std::string>{"first 1_1", "first 1_2", "first 1_3", "chapter 1"}));
    EXPECT_TRUE(Model().IsChapterFinish(1));
    EXPECT_EQ(Model().GetFinishChapterCount(), 1);
    EXPECT_EQ(Model().ReadChapterFlower(1), 3);
}

TEST_F(ZRKLevelModelProgressTest, AnUnknownLevelIsNotRecorded) {
    Model().IncFinishLevel("9_1");
    EXPECT_TRUE(mLog.Contains("IncFinishLevel: unknown level 9_1"));
    // The id is rejected before anything is written, so not even an empty record for chapter 9
    // appears.
    EXPECT_FALSE(Store().hasDataKey("level_finish_chapter_level9"));
    EXPECT_EQ(Model().ReadTotalFlower(), 0);
    EXPECT_TRUE(mEvents.empty());
    EXPECT_FALSE(Model().IsLevelFinish("9_1"));
}

TEST_F(ZRKLevelModelProgressTest, ChaptersUnlockForFreeOnceEnoughFlowersAreLookedAt) {
    // One flower short of chapter 3's 30, but well over chapter 2's 3.
    Model().SaveTotalFlower(29);
    EXPECT_FALSE(Model().IsChapterUnlock(3));
    EXPECT_EQ(Model().ReadUnlockChapter(), "");
    // Asking is what unlocks: the list was empty until this call, which finds 29 flowers against 3
    // and adds chapter 2 to it.
    EXPECT_TRUE(Model().IsChapterUnlock(2));
    Model().SaveTotalFlower(30);
    EXPECT_TRUE(Model().IsChapterUnlock(3));
    EXPECT_EQ(Store().getStrDataByKey("level_unlock_chapter"), "2|3");

    Model().SaveTotalFlower(0);  // unlocks are for good
    EXPECT_TRUE(Model().IsChapterUnlock(3));
    // False because chapter 2 is already in the list, which must not gain a second entry.
    EXPECT_FALSE(Model().UnlockChapter(2));
    EXPECT_EQ(Model().ReadUnlockChapter(), "2|3");
    EXPECT_FALSE(Model().IsChapterUnlock(7));  // not configured
}

TEST_F(ZRKLevelModelProgressTest, TheUnlockedListIsReadBackAndBadEntriesAreSkipped) {
    // "x" is skipped with a log line, and the empty entry after the last bar adds nothing. The
    // order of the text is kept, 3 before 2.
    Model().SaveUnlockChapter("3|x|2|");
    Model().LoadUnlockChapter();
    EXPECT_EQ(Model().GetUnlockChapterList(), (std::vector<int>{3, 2}));
    EXPECT_TRUE(mLog.Contains("malformed unlocked chapter \"x\""));
    EXPECT_EQ(Model().ReadUnlockChapter(), "3|x|2|");  // left for the player's next version to read
    // A new unlock writes the list from the parsed chapters, so the bad entry and the trailing bar
    // disappear from the store only now.
    EXPECT_TRUE(Model().UnlockChapter(1));
    EXPECT_EQ(Model().ReadUnlockChapter(), "3|2|1");
}

TEST_F(ZRKLevelModelProgressTest, CountersAddToTheirOwnKeys) {
    Model().IncQuitLevelCount("1_2");
    Model().IncQuitLevelCount("1_2");
    Model().IncHomeQuitLevelCount("1_2");
    Model().IncCollectCropCount(Crop::eCorn, 4);
    Model().IncCollectCropCount(Crop::eCorn, 3);
    Model().IncPlayerLevelCountToday();
    Model().SaveMoveCount(12);
    Model().SaveUseHintCount(2);
    Model().SavePlayTimeSinceInstallDay3(610);
    struct {
        const char* key;
        int value;
    } expected[] = {
        {"quit_level_count_1_2", 2},
        {"home_quit_level_count_1_2", 1},
        {"collect_crop10", 7},
        {"level_count_today", 1},
        {"level_move_count", 12},
        {"level_hint_count", 2},
        {"play_time_since_install_day3", 610},
    };
    // Read as strings: counters are kept as decimal text.
    for (const auto& e : expected) EXPECT_EQ(Store().getStrDataByKey(e.key), std::to_string(e.value)) << e.key;
    EXPECT_EQ(Model().ReadQuitLevelCount("1_3"), 0);
    EXPECT_EQ(Model().ReadCollectCropCount(Crop::eCorn), 7);
    // The value of a player who has had no roll-over yet, 8 and not 0.
    EXPECT_EQ(Model().ReadPlayLevelCountLast(), 8);  // before any roll-over
}

TEST_F(ZRKLevelModelProgressTest, ANewDayRollsTheDailyCountsOverOnce) {
    // From midday UTC, a time zone less than twelve hours away still has the same date.
    double day = 1767225600.0 + 12 * 3600;  // 2026-01-01, midday
    // The clock reads `day` by reference, so adding to it later moves the game's time.
    platform::Engine::Get().GetClock().SetNowOverride([&day] { return day; });
    Model().CheckDateChange();
    for (int i = 0; i < 5; ++i) Model().IncPlayerLevelCountToday();
    Model().CheckDateChange();  // same day: nothing
    EXPECT_EQ(Model().ReadPlayLevelCountToday(), 5);

    day += 24 * 3600;
    Model().CheckDateChange();
    // The five levels move from today's count to the last day's, and today starts again at 0.
    EXPECT_EQ(Model().ReadPlayLevelCountLast(), 5);
    EXPECT_EQ(Model().ReadPlayLevelCountToday(), 0);
    EXPECT_EQ(Store().getIntDataByKey("LastCalcTotalTimesDate"), 20260102);
}

TEST_F(ZRKLevelModelProgressTest, ThePlayClockLeavesOutTimeInTheBackground) {
    auto& manager = ZRKLevelManager::Inst();
    manager.SetLevel("1_2");
    EXPECT_EQ(manager.mCurLevelId, "1_2");
    Seconds(15.5f);
    manager.PausePlayTime();
    // Whole seconds, rounded down: 15.5 reads as 15.
    EXPECT_EQ(manager.getPlayTime(), 15);
    Seconds(10);
    manager.ResumePlayTime();
    Seconds(5);
    manager.EndLevel();
    EXPECT_FALSE(manager.mIsPlayingLevel);
    // 15.5 seconds before the pause and 5 after it make 20.5, read as 20; the 10 seconds between
    // them are left out.
    EXPECT_EQ(manager.getPlayTime(), 20);
    Seconds(3);
    manager.PausePlayTime();  // stopped: nothing more accrues
    EXPECT_EQ(manager.getPlayTime(), 20);

    // Starting another level sets the clock back to zero.
    manager.SetLevel("1_3");
    EXPECT_EQ(manager.getPlayTime(), 0);
}

}  // namespace
