/*
 * Checks when an interstitial may show, what chance it gets, when the opportunity counters roll
 * over and what a purchase result grants. Stored values that matter at start are written before
 * StartGame; after it the tests set state by hand through the model singletons and read the
 * outcome back. The purchase test depends on the order of its results, since sums and event counts
 * build up from one to the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/ZRKEvent.h"
#include "monetisation/ZRKAdsManager.h"
#include "monetisation/ZRKAdsModel.h"
#include "monetisation/ZRKRechargeModel.h"
#include "platform/Engine.h"
#include "puzzle/ZRKLevelModel.h"
#include "shell/ZRKGameTimeModel.h"
#include "storage/ZRKDefSyncData.h"
#include "storage/ZRKPlayerData.h"
#include "tests/support/game/GameFixture.h"

namespace {

class ZRKAdsManagerTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        platform::Engine::Get().Seed(7);
    }
    static ZRKDefSyncData& Store() { return ZRKDefSyncData::shared(); }
};

TEST_F(ZRKAdsManagerTest, AnInterstitialPassesEveryGateOrNone) {
    Store().setIntDataByKey(ZRKAdsModel::ADS_RULE_FLAG_KEY, 0);  // no day-by-day rules
    Store().setIntDataByKey(ZRKAdsModel::ADS_DURATION_KEY, 1);   // 60 s between two
    ASSERT_TRUE(StartGame());
    struct Case {
        const char* name;
        int flowers, waited;
        bool noAds, homeBack, shown;
    } cases[] = {
        {"below the flower threshold", 4, 100, false, false, false},
        {"inside the wait interval", 10, 59, false, false, false},
        {"a no-ads player", 10, 100, true, false, false},
        {"a home-back ignores the interval", 10, 0, false, true, true},
        {"everything passes", 10, 60, false, false, true},
    };
    auto& ads = ZRKAdsManager::Inst();
    // Each row sets all its inputs anew, so none leans on the row before. The values bracket the
    // limits: 4 flowers are too few and 10 enough, 59 s is still inside the 60 s interval and 60 s
    // is out of it.
    for (const Case& c : cases) {
        ZRKLevelModel::Inst().SaveTotalFlower(c.flowers);
        ZRKAdsModel::Inst().SaveNoAdsState(c.noAds ? 1 : 0);
        ads.mWaitInterval = c.waited;
        EXPECT_EQ(ads.TryShowAds(PopAdsType::eNormal, c.homeBack), c.shown) << c.name;
        // A refusal leaves the wait as it was, so 59 stays 59, while an ordinary ad that shows
        // starts it again, from 60 to 0.
        EXPECT_EQ(ads.mWaitInterval, c.shown && !c.homeBack ? 0 : c.waited) << c.name;
    }
}

TEST_F(ZRKAdsManagerTest, ThePlayTimeBandAndYesterdaysVolumeSetTheChance) {
    ASSERT_TRUE(StartGame());  // rules of row 1, first game day
    auto& ads = ZRKAdsManager::Inst();
    auto& time = ZRKGameTimeModel::Inst();
    struct Band {
        float playedToday;
        int yesterday;
        float scale;
    } bands[] = {{10, 0, 0.30f}, {100, 0, 0.50f}, {300, 0, 0.70f}, {700, 0, 1.f}, {700, 20, 0.20f}};
    float played = 0;
    for (const Band& b : bands) {
        // playedToday is a running total but addGameTime takes an amount to add, so the steps are
        // 10, 90, 200, 400 and 0. The last row stays at 700, so yesterday's 20 alone cuts the
        // scale from 1 to 0.20.
        time.addGameTime(b.playedToday - played);
        played = b.playedToday;
        ZRKAdsModel::Inst().SaveAdsRuleTotalTimesLast(b.yesterday);
        EXPECT_FLOAT_EQ(ads.getAdsShowScale(ShowAdsOpportunity::PassLevel), b.scale) << b.playedToday;
    }
    // Backing out waits for the second game day.
    EXPECT_FALSE(ads.isAdsCanAppear(ShowAdsOpportunity::LevelBack));
}

TEST_F(ZRKAdsManagerTest, TheOpportunityCountersKeepTheirOwnRollOverDate) {
    // A player from before: the shared date names yesterday, the counters hold yesterday's.
    Store().setIntDataByKey(ZRKLevelModel::LAST_CALC_TOTAL_TIMES_DATE_KEY, 20000101);
    Store().setIntDataByKey(ZRKAdsModel::TOTAL_TIMES_TODAY_KEY, 12);
    ASSERT_TRUE(StartGame());
    EXPECT_EQ(ZRKAdsModel::Inst().ReadAdsRuleTotalTimesLast(), 12);
    EXPECT_EQ(ZRKAdsModel::Inst().ReadAdsRuleTotalTimesToday(), 0);
    // The shared date is left to the level counters, which rolled over by it at start.
    EXPECT_GT(Store().getIntDataByKey(ZRKLevelModel::LAST_CALC_TOTAL_TIMES_DATE_KEY), 20000101);
    // The roll-over at start leaves the counters a date of their own beside the shared one.
    EXPECT_TRUE(Store().hasDataKey(ZRKAdsModel::LAST_CALC_TOTAL_TIMES_DATE_KEY));
}

TEST_F(ZRKAdsManagerTest, APurchaseResultGivesOnlyWhatItsCodeAllows) {
    ASSERT_TRUE(StartGame());
    auto& shop = ZRKRechargeModel::Inst();
    int events = 0;
    ZRKEvent::RechargeSuccessEvent().Add(this, [&events](const std::string&, int) { ++events; });
    shop.iapPay("cropfit.diamond100");
    EXPECT_TRUE(shop.IsInPurchasing());
    shop.handleIapResult("cropfit.diamond100", 2);  // cancelled
    // A cancel also ends the purchase that iapPay opened.
    EXPECT_FALSE(shop.IsInPurchasing());
    EXPECT_FALSE(ZRKAdsModel::Inst().ReadIsNoAds());
    EXPECT_FALSE(shop.isVipPlayer());
    EXPECT_EQ(events, 0);

    shop.handleIapResult("cropfit.diamond550", 3);  // granted again: diamonds, no new success
    EXPECT_FALSE(ZRKAdsModel::Inst().ReadIsNoAds());
    EXPECT_EQ(shop.getPurchaseSuccessNumToday(), 0);
    shop.handleIapResult("cropfit.diamond100", 0);
    EXPECT_TRUE(ZRKAdsModel::Inst().ReadIsNoAds());
    EXPECT_TRUE(shop.isVipPlayer());
    // The repeated grant counts here too, 4.99 + 0.99, and it raises the event as well, though it
    // left the success count and the no-ads state alone.
    EXPECT_FLOAT_EQ(shop.ReadAccumulateRecharge(), 4.99f + 0.99f);
    EXPECT_EQ(shop.getPurchaseSuccessNumToday(), 1);
    EXPECT_EQ(events, 2);
    EXPECT_EQ(shop.GetLuckyGiftWeight(2), 1);
    EXPECT_EQ(shop.GetLuckyGiftWeight(3), 5);
    // The handler holds a reference to the local events, so it must not stay registered after the
    // test returns.
    ZRKEvent::RechargeSuccessEvent().Remove(this);
}

}  // namespace
