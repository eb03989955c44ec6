/*
 * Exercises the in-game test board, whose rows force diamonds, finished levels and test cohorts.
 * Enter types into a row's input and presses its button the way a player would, and each test then
 * looks at the stores and models to see whether the value was taken. Values outside a row's range
 * must leave everything as it was.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "monetisation/ZRKAdsModel.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/ui/Label.h"
#include "puzzle/ZRKLevelModel.h"
#include "storage/ZRKDefSyncData.h"
#include "storage/ZRKPlayerData.h"
#include "tests/support/game/GameFixture.h"

namespace {

class ZRKUITestTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(StartGame());
        ASSERT_TRUE(Open("Test"));
    }
    static std::string Row(const std::string& row) { return "ScrollView/Table/" + row; }
    // Types into a row's input through the key path and presses the row's button.
    void Enter(const std::string& row, const std::string& text) {
        Tap("Test", Row(row) + "/InputBg");
        auto& input = platform::Engine::Get().Input();
        // Clears what an earlier entry left in the input; the texts typed here are at most two
        // characters long, so 12 erases are plenty.
        for (int i = 0; i < 12; ++i) input.QueueKey({platform::KeyEvent::Key::Erase});
        input.QueueText(text);
        // The queued keys need a frame to reach the input before the button reads it.
        Frames(1);
        Tap("Test", Row(row) + "/Button");
    }
    static ZRKDefSyncData& Store() { return ZRKDefSyncData::shared(); }
};

TEST_F(ZRKUITestTest, ItShowsTheStartAndThePacingAndAddsDiamonds) {
    EXPECT_EQ(LabelOf("Test", Row("NormalStart/LabelStatus"))->text, "YES");
    // First game day, no play yet: a third of the settlements, no home-backs.
    EXPECT_EQ(LabelOf("Test", Row("TestAdsInfo"))->text, "Time : 0 ,Show ratio : 0.3,0");
    int before = ZRKPlayerData::Inst().mDiamond;
    // Zero, a negative number and plain text are all refused without changing the balance.
    for (const char* refused : {"0", "-4", "x"}) Enter("AddDiamond", refused);
    EXPECT_EQ(ZRKPlayerData::Inst().mDiamond, before);
    Enter("AddDiamond", "25");
    EXPECT_EQ(LabelOf("Test", Row("AddDiamond/Input"))->text, "25");
    EXPECT_EQ(ZRKPlayerData::Inst().mDiamond, before + 25);
    EXPECT_TRUE(mLog.Contains("inc diamon 25"));
}

TEST_F(ZRKUITestTest, UnlockingCountsFinishedLevelsButRecordsOnlyTheOthers) {
    auto& model = ZRKLevelModel::Inst();
    std::vector<std::string> ids = model.GetAllLevelId();
    ASSERT_GE(ids.size(), 5u);
    // Finishes the first three levels directly, so that unlocking five finds only two left to
    // record.
    for (int i = 0; i < 3; ++i) model.IncFinishLevel(ids[static_cast<size_t>(i)]);
    int flowers = model.ReadTotalFlower();
    Enter("UnlockLevel", "5");
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(model.IsLevelFinish(ids[static_cast<size_t>(i)])) << ids[i];
    EXPECT_FALSE(model.IsLevelFinish(ids[5]));
    // Unlocking 5 covers the first five ids, but the three finished ones are skipped: 5 - 3 = 2
    // new flowers. The ads count is 2 as well, so the direct calls above did not add to it.
    EXPECT_EQ(model.ReadTotalFlower(), flowers + 2);
    EXPECT_EQ(ZRKAdsModel::Inst().ReadAdsRuleTotalTimesToday(), 2);
}

TEST_F(ZRKUITestTest, EachCohortIsForcedWithinItsRangeAndTakesEffectAtOnce) {
    auto& levels = ZRKLevelModel::Inst();
    Enter("LevelAniAbTest", "2");
    EXPECT_EQ(Store().getIntDataByKey(ZRKLevelModel::LEVEL_ANI_AB_TEST_KEY), 2);
    EXPECT_EQ(levels.GetLevelAniStartIdx(), 2);
    Enter("MapScaleTest", "3");  // out of range: nothing changes
    int scale = Store().getIntDataByKey(ZRKLevelModel::LEVEL_MAP_SCALE_TEST_KEY);
    // The starting cohort is not fixed by this test, so it checks that the stored id and the
    // model's data still agree after the refused 3.
    EXPECT_EQ(levels.GetMapScaleTestData()->Id, scale);
    Enter("MapScaleTest", "2");
    EXPECT_EQ(Store().getIntDataByKey(ZRKLevelModel::LEVEL_MAP_SCALE_TEST_KEY), 2);
    EXPECT_FLOAT_EQ(levels.GetMapScaleTestData()->Scale, 1.2f);
    Enter("AdsDurationTest", "3");
    EXPECT_EQ(Store().getIntDataByKey(ZRKAdsModel::ADS_DURATION_KEY), 3);
    // Cohort 3 stands for a duration of 120, and the model gives it without a restart.
    EXPECT_EQ(ZRKAdsModel::Inst().GetAdsDuration()->Duration, 120);
    Tap("Test", "CloseBtn");
    EXPECT_TRUE(RunUntil([] { return !IsOpen("Test"); }, 2));
}

}  // namespace
