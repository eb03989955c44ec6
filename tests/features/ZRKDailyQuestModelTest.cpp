/*
 * Checks how daily challenge levels are picked, remembered and renewed, on a started game whose
 * quest rows are replaced by three small ones. RefreshDailyLevel chooses a level for a quest and
 * adds it to that quest's used list, so repeated refreshes walk through the matching levels.
 * InitDailyLevels is the start-up path: it keeps the stored choice and the finished marks within
 * the same day and renews both on another date.
 */
#include <algorithm>
#include <set>

#include "features/ZRKDailyQuestModel.h"
#include "puzzle/ZRKLevelModel.h"
#include "storage/ZRKGameConfig.h"
#include "tests/features/RetentionFixture.h"

namespace {

// Ten shipped levels have three pieces; no level has 99.
constexpr const char* kDaily = R"({"DailyQuestCfg":[
  {"Id":1,"Name":"Small","Reward":10,"PieceCount":"3|3"},
  {"Id":2,"Name":"None fit","Reward":20,"PieceCount":"99"},
  {"Id":3,"Name":"Typo","Reward":30,"PieceCount":"3|x"}]})";

class ZRKDailyQuestModelTest : public RetentionFixture {
protected:
    void SetUp() override {
        RetentionFixture::SetUp();
        mDueBoards = false;
        ASSERT_TRUE(StartGame());
        ZRKGameConfig cfg;
        ASSERT_TRUE(cfg.initWithString(kDaily));
        Daily().LoadConfig(cfg);
        // Without this the levels picked during StartGame could count as used, and the ten draws
        // below might not cover all ten levels.
        for (int id = 1; id <= 3; ++id) Daily().SaveAlreadyUsedLevel(id, "");  // the start chose from others
    }
    static ZRKDailyQuestModel& Daily() { return ZRKDailyQuestModel::Inst(); }
};

TEST_F(ZRKDailyQuestModelTest, LevelsOfThePieceCountsComeWithoutRepeatsUntilAllWereUsed) {
    EXPECT_TRUE(mLog.Contains("DailyQuestCfg 3: piece count \"x\" is not a number"));
    const auto* threes = ZRKLevelModel::Inst().GetPieceCountLevelList(3);
    ASSERT_NE(threes, nullptr);
    ASSERT_EQ(threes->size(), 10u);
    std::set<std::string> seen;
    for (int day = 0; day < 10; ++day) {
        Daily().RefreshDailyLevel();
        std::string level = Daily().GetDailyLevel(1);
        EXPECT_EQ(ZRKLevelModel::Inst().GetLevelData(level)->PieceCount, 3) << level;
        EXPECT_TRUE(seen.insert(level).second) << level << " came twice";  // "3|3" counts each once
    }
    std::string used = Daily().ReadAlreadyUsedLevel(1);
    EXPECT_EQ(std::count(used.begin(), used.end(), '|'), 9);  // ten ids
    Daily().RefreshDailyLevel();                              // all used: any of them, and the memory starts over
    // A list equal to one bare id, with no separator, shows that the eleventh draw cleared the ten
    // old entries before adding its own.
    EXPECT_EQ(Daily().ReadAlreadyUsedLevel(1), Daily().GetDailyLevel(1));
    EXPECT_TRUE(seen.contains(Daily().GetDailyLevel(1)));
    // No level of its piece count: any level of the game.
    EXPECT_NE(ZRKLevelModel::Inst().GetLevelData(Daily().GetDailyLevel(2)), nullptr);
}

TEST_F(ZRKDailyQuestModelTest, ASecondStartTheSameDayKeepsTheLevelsAndTheFinishedMarks) {
    Daily().RefreshDailyLevel();
    Daily().SaveDailyState(1, true);
    std::string level = Daily().GetDailyLevel(1);
    Daily().InitDailyLevels();
    EXPECT_EQ(Daily().GetDailyLevel(1), level);
    EXPECT_TRUE(Daily().IsDailyQuestFinish(1));
    SetLocal(2023, 3, 1, 8, 0);
    Daily().InitDailyLevels();  // a later day: new levels, no marks
    EXPECT_FALSE(Daily().IsDailyQuestFinish(1));
    EXPECT_EQ(Daily().ReadDailyDate(), 20230301);
    // The old level is still in the used list while nine others are left to draw, so the new one
    // cannot be equal to it.
    EXPECT_NE(Daily().GetDailyLevel(1), level);
}

}  // namespace
