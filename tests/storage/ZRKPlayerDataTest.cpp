/*
 * Follows the diamond balance through memory, the stored row and the change event. Init loads the
 * balance and then subscribes, so mChanges records the (before, after) pairs announced from that
 * point on. Credits and debits must keep mDiamond and the stored value equal, and refused ones
 * must leave both alone.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/ZRKEvent.h"
#include "storage/ZRKDefSyncData.h"
#include "storage/ZRKPlayerData.h"
#include "storage/ZRKSqliteData.h"
#include "tests/storage/StorageFixture.h"

namespace {

class ZRKPlayerDataTest : public StorageFixture {
protected:
    void SetUp() override {
        StorageFixture::SetUp();
        Init();
    }
    // Needed again after each Restart, as the wallet and its loaded balance belong to the run that
    // ended.
    void Init() {
        auto task = Wallet().OnInit();
        task.Step();
        // Subscribing after the step keeps changes made while loading out of mChanges.
        ZRKEvent::DiamondChangeEvent().Add(this, [this](int pre, int cur) { mChanges.emplace_back(pre, cur); });
    }
    static ZRKPlayerData& Wallet() { return ZRKPlayerData::Inst(); }
    // The default of -1 tells a missing row from a stored balance of 0.
    static int Stored() { return ZRKDefSyncData::shared().getIntDataByKey(ZRKPlayerData::DIAMOND_DB_KEY, -1); }
    // Sets memory and store together without announcing, so a test can start from any balance with
    // mChanges untouched.
    void SetBalance(int diamond) {
        Wallet().mDiamond = diamond;
        Wallet().SaveDiamond(diamond);
    }

    std::vector<std::pair<int, int>> mChanges;
};

TEST_F(ZRKPlayerDataTest, FirstRunGrantsTheStartingBalanceAndLaterRunsKeepTheStoredOne) {
    EXPECT_EQ(Wallet().mDiamond, 40);
    EXPECT_EQ(Stored(), 40);
    Wallet().IncDiamond(7);
    ZRKSqliteData::shared()->closeAllDB();
    Restart();
    Init();
    EXPECT_EQ(Wallet().mDiamond, 47);
    EXPECT_EQ(Stored(), 47);
}

TEST_F(ZRKPlayerDataTest, ACreditStopsAtTheLimitOfAStoredBalance) {
    // Only 3 more fit into an int here. Adding 10 would overflow, so the balance stops at the
    // maximum.
    SetBalance(2147483647 - 3);
    Wallet().IncDiamond(10);
    EXPECT_EQ(Wallet().mDiamond, 2147483647);
    EXPECT_EQ(Stored(), 2147483647);
    EXPECT_TRUE(mLog.Contains(platform::LogLevel::Error, "The diamond balance is at its limit; 10 not credited"));
}

TEST_F(ZRKPlayerDataTest, CreditsAnnounceUnlessAskedNotTo) {
    Wallet().IncDiamond(0);
    EXPECT_TRUE(mChanges.empty());
    Wallet().IncDiamond(10);
    Wallet().IncDiamondWithoutMsg(5);
    Wallet().IncDiamond(3, false);
    EXPECT_EQ(Wallet().mDiamond, 58);
    EXPECT_EQ(Stored(), 58);
    // 40 + 10 + 5 + 3 makes 58, yet only the credit of 10 announces itself; the zero credit does
    // not either.
    EXPECT_EQ(mChanges, (std::vector<std::pair<int, int>>{{40, 50}}));
}

TEST_F(ZRKPlayerDataTest, ADebitIsRefusedWholeWhenTheBalanceIsShort) {
    SetBalance(9);
    EXPECT_FALSE(Wallet().DecDiamond(10));
    // Subtracting -5 would raise the balance from 9 to 14, so negative amounts are refused before
    // any arithmetic.
    EXPECT_FALSE(Wallet().DecDiamond(-5));
    EXPECT_EQ(Wallet().mDiamond, 9);
    EXPECT_EQ(Stored(), 9);
    EXPECT_TRUE(mChanges.empty());
    EXPECT_TRUE(mLog.Contains("DecDiamond refused a negative amount: -5"));

    EXPECT_TRUE(Wallet().DecDiamond(9));
    EXPECT_EQ(Wallet().mDiamond, 0);
    EXPECT_EQ(Stored(), 0);
    EXPECT_EQ(mChanges, (std::vector<std::pair<int, int>>{{9, 0}}));

    SetBalance(4);
    EXPECT_TRUE(Wallet().DecDiamondWithoutMsg(4));
    // The one entry is still that of the debit from 9 to 0.
    EXPECT_EQ(mChanges.size(), 1u);
}

}  // namespace
