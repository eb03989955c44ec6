/*
 * Follows a server sync from the answer to the player's balance and the board that reports it.
 * ServerHolds writes the answer to a file before the board opens; opening the board starts the
 * sync, which changes the balance, and only the OK button raises the diamond event that moves the
 * counters. The failure cases skip the file and pass their answers straight to the SDK helper's
 * message handler.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "bridges/DesktopServer.h"
#include "bridges/ZRKSdkHelper.h"
#include "core/ZRKEvent.h"
#include "features/ZRKUIDataSync.h"
#include "monetisation/ZRKAdsModel.h"
#include "platform/Node.h"
#include "platform/ui/Label.h"
#include "storage/ZRKPlayerData.h"
#include "tests/support/game/GameFixture.h"
#include "ui/ZRKUIManager.h"

namespace {

class ZRKUIDataSyncTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(StartGame());
        ZRKEvent::DiamondChangeEvent().Add(this, [this](int pre, int cur) { mChanges.push_back({pre, cur}); });
        SetDiamonds(10);
    }
    static void SetDiamonds(int n) {
        // Sets the balance in memory and the stored one together, so both start from the same
        // known amount.
        ZRKPlayerData::Inst().mDiamond = n;
        ZRKPlayerData::Inst().SaveDiamond(n);
    }
    // What the desktop's server hands out at the next sync.
    void ServerHolds(const std::string& json) { std::ofstream(mDataDir / DesktopServer::FILE_NAME) << json; }
    bool Shows(const std::string& path) const { return Child("DataSync", path)->ActiveInHierarchy(); }
    std::string Tip() const { return LabelOf("DataSync", "Board/LabelTip")->text; }
    std::vector<std::pair<int, int>> mChanges;
};

TEST_F(ZRKUIDataSyncTest, ACreditShowsAtOnceAndTheCountersMoveOnlyOnOk) {
    ServerHolds(R"({"diamond": 30, "level": 12, "noads": 0})");
    ASSERT_TRUE(OpenBoard("DataSync"));
    EXPECT_EQ(ZRKPlayerData::Inst().mDiamond, 40);
    EXPECT_TRUE(Shows("Board/Result"));
    EXPECT_FALSE(Shows("Board/LabelTip"));
    EXPECT_FALSE(Shows("Board/Result/LabelContent"));  // the level is only logged
    EXPECT_EQ(LabelOf("DataSync", "Board/Result/Reward/LabelNum")->text, "+30");
    // The balance is already 40 at this point, but nobody has been told yet.
    EXPECT_TRUE(mChanges.empty());
    Tap("DataSync", "Board/BtnOk");
    EXPECT_FALSE(IsOpen("DataSync"));
    // One event covers the whole step, and its first value is the balance from before the sync,
    // not the one at the moment of the tap.
    EXPECT_EQ(mChanges, (std::vector<std::pair<int, int>>{{10, 40}}));

    ASSERT_TRUE(OpenBoard("DataSync"));  // handed out once: nothing the second time
    EXPECT_EQ(Tip(), ZRKUIDataSync::TEXT_NOTHING);
    EXPECT_EQ(ZRKPlayerData::Inst().mDiamond, 40);
}

TEST_F(ZRKUIDataSyncTest, ARecoveredNoAdsMarkEndsTheAdsThoughNothingIsShown) {
    ServerHolds(R"({"diamond": 0, "level": 0, "noads": 1})");
    // Makes sure the mark is not there beforehand, so the sync alone can account for it below.
    ASSERT_FALSE(ZRKAdsModel::Inst().ReadIsNoAds());
    ASSERT_TRUE(OpenBoard("DataSync"));
    EXPECT_TRUE(ZRKAdsModel::Inst().ReadIsNoAds());
    EXPECT_EQ(Tip(), ZRKUIDataSync::TEXT_NOTHING);
}

TEST_F(ZRKUIDataSyncTest, AFailedOrEmptyAnswerSaysNothingCanBeSynchronized) {
    // Open is used here instead of OpenBoard so that the waiting text can still be read.
    ASSERT_TRUE(Open("DataSync"));
    EXPECT_EQ(Tip(), ZRKUIDataSync::TEXT_WAITING);  // before the device answers
    Seconds(0.7f);
    // The middle answer is valid JSON and offers 30 diamonds, but under code 1. The balance has to
    // stay at 10, so the code must be respected before the content is credited.
    for (const char* answer : {"", R"({"code": 1, "ret": {"diamond": 30, "level": 0, "noads": 0}})", "not json"}) {
        ZRKUIManager::Inst().CloseUI("DataSync");
        ASSERT_TRUE(Open("DataSync"));
        ZRKSdkHelper::Inst().OnMessage("SyncDataEnd", answer);  // as the device answers
        EXPECT_EQ(Tip(), ZRKUIDataSync::TEXT_NOTHING) << answer;
        EXPECT_TRUE(Shows("Board/LabelTip"));
        EXPECT_FALSE(Shows("Board/Result"));
    }
    Tap("DataSync", "Board/BtnOk");
    EXPECT_EQ(ZRKPlayerData::Inst().mDiamond, 10);
    EXPECT_TRUE(mChanges.empty());
}

}  // namespace
