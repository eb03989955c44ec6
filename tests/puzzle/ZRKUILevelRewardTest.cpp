/*
 * Checks the reward screen for a purchase and for a first finished reward level. Both tests start
 * from 40 diamonds and look at two separate moments: the balance grows as soon as the screen
 * opens, while DiamondChangeEvent, gathered in mChanges, is seen only after OK. The two cases
 * differ in the arguments passed to Open and in whether Settlement follows.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/ZRKEvent.h"
#include "platform/Node.h"
#include "platform/ui/Label.h"
#include "puzzle/UIRewardType.h"
#include "puzzle/ZRKUILevelReward.h"
#include "storage/ZRKPlayerData.h"
#include "tests/puzzle/ResultScreenFixture.h"
#include "ui/ZRKUIManager.h"

namespace {

class ZRKUILevelRewardTest : public ResultScreenFixture {
protected:
    void SetUp() override {
        ResultScreenFixture::SetUp();
        // Set before the listener is added, so mChanges starts empty; the expected sums are 40 +
        // 500 = 540 and 40 + 20 = 60.
        ZRKPlayerData::Inst().mDiamond = 40;
        ZRKEvent::DiamondChangeEvent().Add(this, [this](int pre, int cur) { mChanges.emplace_back(pre, cur); });
    }
    std::string Text(const std::string& path) const {
        return Child("LevelReward", path)->GetComponent<platform::Label>()->text;
    }
    void TapOk() { Tap(Child("LevelReward", "Board/BtnOk")); }
    std::vector<std::pair<int, int>> mChanges;
};

TEST_F(ZRKUILevelRewardTest, APurchaseIsCreditedWhenTheScreenOpensAndAnnouncedOnOK) {
    ASSERT_TRUE(Open("LevelReward", {static_cast<int>(UIRewardType::eRecharge), 500}));
    EXPECT_EQ(Text("Board/LabelTitle"), "Purchase Successfully");
    EXPECT_EQ(Text("Board/LabelDiamond"), "x500");
    EXPECT_EQ(ZRKPlayerData::Inst().mDiamond, 540);
    EXPECT_TRUE(mChanges.empty());

    Seconds(1);
    TapOk();
    TapOk();  // a second tap while it closes changes nothing
    ASSERT_TRUE(RunUntil([&] { return !IsOpen("LevelReward"); }, 3.f));
    // A second announcement from the second tap would leave two pairs here.
    EXPECT_EQ(mChanges, (std::vector<std::pair<int, int>>{{40, 540}}));
    EXPECT_EQ(ZRKPlayerData::Inst().mDiamond, 540);
    EXPECT_FALSE(IsOpen("Settlement"));
    // The manager still hands out the closed screen, so the flag has to be back at true for its
    // next use.
    EXPECT_TRUE(dynamic_cast<ZRKUILevelReward*>(ZRKUIManager::Inst().GetUI("LevelReward"))->mCanClose);
}

TEST_F(ZRKUILevelRewardTest, AFirstFinishedRewardLevelPaysItsDiamondsThenLeadsToTheSettlement) {
    // A level reward takes a level id and a first-finish flag instead of an amount.
    ASSERT_TRUE(Open("LevelReward", {static_cast<int>(UIRewardType::eLevel), std::string("1_3"), true}));
    EXPECT_EQ(Text("Board/LabelTitle"), "CONGRATS!");
    EXPECT_EQ(Text("Board/LabelDiamond"), "x20");
    EXPECT_EQ(ZRKPlayerData::Inst().mDiamond, 60);
    Seconds(1);
    TapOk();
    ASSERT_TRUE(RunUntil([&] { return IsOpen("Settlement"); }, 3.f));
    EXPECT_FALSE(IsOpen("LevelReward"));
    EXPECT_EQ(mChanges, (std::vector<std::pair<int, int>>{{40, 60}}));
    auto* settlement = ZRKUIManager::Inst().GetUI("Settlement");
    EXPECT_EQ(settlement->GetNode()->Find("Board/BtnNext/Animation/Label")->GetComponent<platform::Label>()->text,
              "OK");
}

}  // namespace
