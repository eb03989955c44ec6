/*
 * Plays a reward level through to the level after it, checking that the diamonds paid, their
 * flight to the counter and the screens along the way agree. The first test starts from saved
 * progress, lets Autoplay solve the level, then taps through LevelReward and Settlement, with each
 * wait bounded by a limit. mChanges collects the diamond announcements, which come later than the
 * change of the balance itself. The second test covers a level asked for while the first guide is
 * still unfinished.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/ZRKEvent.h"
#include "features/ZRKGuideManager.h"
#include "features/ZRKGuideModel.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "puzzle/Autoplay.h"
#include "puzzle/ZRKLevelManager.h"
#include "puzzle/ZRKLevelModel.h"
#include "puzzle/ZRKUILevelReward.h"
#include "storage/ZRKPlayerData.h"
#include "tests/support/game/GameFixture.h"
#include "ui/ZRKUIManager.h"

namespace {

// The shipped game from a solved reward level to the next level, through pointer events only.
class ZRKResultRoadTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(StartGame());
        ZRKEvent::DiamondChangeEvent().Add(this, [this](int pre, int cur) { mChanges.emplace_back(pre, cur); });
    }
    // Only the release frame: what the tap starts is followed frame by frame.
    void Tap(platform::Node* node) { GameFixture::Tap(node, 1); }
    std::vector<std::pair<int, int>> mChanges;
};

TEST_F(ZRKResultRoadTest, ARewardLevelPaysFliesTheDiamondHomeAndGoesOnToTheNextLevel) {
    auto& model = ZRKLevelModel::Inst();
    const LevelData* level = model.GetLevelData("2_9");
    ASSERT_TRUE(level && level->IsRewardLevel);
    model.SaveFinishLevel(2, 8);
    // With this guide unfinished, EnterLevel would take the tutorial path that the second test
    // checks.
    ZRKGuideModel::Inst().SaveGuideFinished(GuideId::eFistLevel, true);
    ZRKLevelManager::Inst().EnterLevel("2_9");
    ASSERT_TRUE(RunUntil([] { return IsOpen("Level"); }, 5));
    Seconds(1);
    platform::Engine::Get().StartTask(Autoplay::CoAutoplay(0.4f));
    ASSERT_TRUE(RunUntil([] { return IsOpen("LevelReward"); }, 40));

    // Read with the reward screen already open, so the reward is already in it: the announcement
    // must run from balance - RewardDiamond to balance.
    int balance = ZRKPlayerData::Inst().mDiamond;
    EXPECT_EQ(model.ReadFinishLevel(2), 9);
    mChanges.clear();
    Seconds(1);
    Tap(Child("LevelReward", "Board/BtnOk"));
    platform::Node* board = Child("LevelReward", "Board/DiamondSprite");
    ASSERT_TRUE(RunUntil([&] { return board->ChildCount() > 1; }, 1));  // the copy is in flight
    platform::Vec3 counter = Child("Level", "Diamond/DiamondSprite")->WorldPosition();
    platform::Vec3 landed{};
    // Samples the copy inside the event itself, because a frame later it may have moved on.
    // Child(1) is the copy, as the sprite has one child before the flight.
    ZRKEvent::DiamondChangeEvent().Add(&landed, [&](int, int) { landed = board->Child(1)->WorldPosition(); });
    ASSERT_TRUE(RunUntil([&] { return !mChanges.empty(); }, 2));
    EXPECT_EQ(mChanges, (std::vector<std::pair<int, int>>{{balance - level->RewardDiamond, balance}}));
    EXPECT_NEAR(landed.x, counter.x, 1.f);
    EXPECT_NEAR(landed.y, counter.y, 1.f);
    EXPECT_FALSE(Child("LevelReward", "Board/DiamondSprite/Move")->ActiveSelf());

    ASSERT_TRUE(RunUntil([] { return IsOpen("Settlement"); }, 3));
    EXPECT_FALSE(IsOpen("LevelReward"));
    Seconds(1.5f);
    Tap(Child("Settlement", "Board/BtnNext"));
    ASSERT_TRUE(RunUntil([] { return !IsOpen("Settlement"); }, 3));
    ASSERT_TRUE(RunUntil([] { return ZRKLevelManager::Inst().mCurLevelId == "2_10"; }, 3));
    EXPECT_TRUE(IsOpen("Level"));
}

TEST_F(ZRKResultRoadTest, TheFirstLevelAskedForWaitsForTheTutorial) {
    ZRKLevelManager::Inst().EnterLevel("2_3");
    EXPECT_TRUE(ZRKGuideManager::Inst().IsFirstLevelGuide());
    // The requested id is kept here while the Level screen opens for the guide.
    EXPECT_EQ(ZRKLevelManager::Inst().mLevelAfterGuide, "2_3");
    ASSERT_TRUE(RunUntil([] { return IsOpen("Level"); }, 5));
}

}  // namespace
