/*
 * Opens the chapter unlock board and checks what it shows, how it takes payment, when it refuses
 * and what it leaves behind. The tests set flowers or diamonds, open Maxin with a chapter number,
 * tap a button and read the result. A successful unlock shows in the balance in memory, the saved
 * balance, the chapter lock, the change event, the sound and the SelectChapter screen; a refused
 * one must leave the diamonds as they were.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/ZRKEvent.h"
#include "platform/Node.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/ui/Label.h"
#include "puzzle/ZRKLevelModel.h"
#include "storage/ZRKPlayerData.h"
#include "tests/puzzle/ChapterBoardFixture.h"
#include "ui/ZRKUIManager.h"

// The unlock board reports back to the chapter selection.

namespace {

class ZRKUIMaxinTest : public ChapterBoardFixture {
protected:
    void SetUp() override {
        ChapterBoardFixture::SetUp();
        // Adds up the differences, so a single change from 60 to 10 gives -50.
        ZRKEvent::DiamondChangeEvent().Add(this, [this](int pre, int cur) { mDiamondChanges += cur - pre; });
    }
    // Sets the balance in memory and the saved one together, because the unlock test checks both
    // afterwards.
    void SetDiamonds(int diamonds) {
        ZRKPlayerData::Inst().mDiamond = diamonds;
        ZRKPlayerData::Inst().SaveDiamond(diamonds);
    }
    std::string Text(const std::string& path) const { return LabelOf("Maxin", path)->text; }
    int mDiamondChanges = 0;
};

TEST_F(ZRKUIMaxinTest, TheBoardShowsTheChapterNameMissingFlowersAndPrice) {
    ZRKLevelModel::Inst().SaveTotalFlower(2);
    ASSERT_TRUE(Open("Maxin", {3}));
    EXPECT_EQ(Text("Board/Title/Label"), "Autumn");
    // With 2 flowers collected 28 are missing, so chapter 3 asks for 30 in all.
    EXPECT_EQ(Text("Board/LabelNum"), "28");
    EXPECT_EQ(Text("Board/BtnUnlock/Animation/DiamondCount"), "90");
}

TEST_F(ZRKUIMaxinTest, AShortWalletKeepsTheBoardOpenTheChapterLockedAndSaysSo) {
    // Chapter 2 costs 50, as the drop from 60 to 10 in the next test shows, so 49 is one short.
    SetDiamonds(49);
    ASSERT_TRUE(Open("Maxin", {2}));
    Tap("Maxin", "Board/BtnUnlock");
    EXPECT_TRUE(IsOpen("Maxin"));
    EXPECT_FALSE(ZRKLevelModel::Inst().IsChapterUnlock(2));
    EXPECT_EQ(ZRKPlayerData::Inst().mDiamond, 49);
    ASSERT_TRUE(RunUntil([&] { return IsOpen("Message"); }, 2.f));
    EXPECT_EQ(LabelOf("Message", "Bg/Msg")->text, "You don't have enough diamonds!");
    EXPECT_TRUE(RunUntil([] { return IsOpen("Recharge"); }, 2.f));
}

TEST_F(ZRKUIMaxinTest, UnlockingPaysTheDiamondsUnlocksForGoodAndTellsTheChapterSelection) {
    SetDiamonds(60);
    ASSERT_TRUE(Open("Maxin", {2}));
    Tap("Maxin", "Board/BtnUnlock");
    EXPECT_FALSE(IsOpen("Maxin"));
    EXPECT_TRUE(ZRKLevelModel::Inst().IsChapterUnlock(2));
    EXPECT_EQ(ZRKPlayerData::Inst().mDiamond, 10);
    EXPECT_EQ(ZRKPlayerData::Inst().ReadDiamond(), 10);
    EXPECT_EQ(mDiamondChanges, -50);
    EXPECT_EQ(Audio().LastSound(), "UnlockCup");
    // The call loads the chapter selection and runs its "UpdateItem" there.
    ASSERT_TRUE(RunUntil([] { return ZRKUIManager::Inst().GetUI("SelectChapter") != nullptr; }, 2.f));
    Frames(2);
    EXPECT_FALSE(mLog.Contains("Call method error"));
}

TEST_F(ZRKUIMaxinTest, AnUnlockThatFailsTakesNoDiamonds) {
    SetDiamonds(100);
    ASSERT_TRUE(Open("Maxin", {2}));
    // Unlocking behind the open board makes the board's own attempt fail, although 100 diamonds
    // would cover the price. The diamonds may go only once the unlock has succeeded.
    ASSERT_TRUE(ZRKLevelModel::Inst().UnlockChapter(2));  // unlocked meanwhile
    Tap("Maxin", "Board/BtnUnlock");
    EXPECT_EQ(ZRKPlayerData::Inst().mDiamond, 100);
    ASSERT_TRUE(RunUntil([&] { return IsOpen("Message"); }, 2.f));
    EXPECT_EQ(LabelOf("Message", "Bg/Msg")->text, "Unlock failed!");
}

TEST_F(ZRKUIMaxinTest, AnUnknownChapterIsRefusedAndClosingResetsTheLock) {
    ZRKUIManager::Inst().OpenUI("Maxin", {42});
    Seconds(0.5f);
    EXPECT_FALSE(IsOpen("Maxin"));
    EXPECT_TRUE(mLog.Contains("Maxin: chapter 42 not found"));

    ASSERT_TRUE(Open("Maxin", {3}));
    Seconds(0.1f);  // inside the lock's shake
    Tap("Maxin", "Board/BtnClose");
    EXPECT_FALSE(IsOpen("Maxin"));
    // The closed board's nodes can still be reached. A lock stopped in the middle of its shake
    // must be back at scale 1 with no turn or offset, or it would stay crooked.
    platform::Node* lock = Child("Maxin", "Board/Lock/LockSprite");
    EXPECT_EQ(lock->localScale.x, 1.f);
    EXPECT_EQ(lock->localEuler.z, 0.f);
    EXPECT_EQ(lock->localPosition.x, 0.f);
}

}  // namespace
