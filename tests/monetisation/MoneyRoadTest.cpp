/*
 * Plays through the ways the game earns money: interstitials after a level, rewarded videos, shop
 * purchases, and the no-ads mark that ends the ads. The tests press buttons on the game's boards
 * and on the overlays of the desktop ad network and store, then compare the wallet, the counters
 * and the stored marks. Rewards reach the wallet through the reward screen, so a test collects
 * them there before it checks the balance.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "bridges/DesktopServer.h"
#include "bridges/DesktopStore.h"
#include "bridges/ZRKSdkHelper.h"
#include "core/ZRKEvent.h"
#include "features/GuideId.h"
#include "features/ZRKGuideModel.h"
#include "monetisation/ZRKAdsManager.h"
#include "monetisation/ZRKAdsModel.h"
#include "monetisation/ZRKRechargeModel.h"
#include "platform/DesktopAdNetwork.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/ui/Label.h"
#include "puzzle/Autoplay.h"
#include "puzzle/ZRKLevelManager.h"
#include "puzzle/ZRKLevelModel.h"
#include "storage/ZRKDefSyncData.h"
#include "storage/ZRKPlayerData.h"
#include "tests/support/game/GameFixture.h"
#include "ui/ZRKUIManager.h"

namespace {

using platform::DesktopAdNetwork;

// The shipped game with the desktop ad network and store, through pointer events only.
class MoneyRoadTest : public GameFixture {
protected:
    static ZRKDefSyncData& Store() { return ZRKDefSyncData::shared(); }
    // Ads and store dialogs are looked up in the scene itself and not through the UI manager; null
    // means that none is showing.
    static platform::Node* Overlay(const char* name) { return platform::Engine::Get().Scene()->Find(name); }
    static int Wallet() { return ZRKPlayerData::Inst().mDiamond; }
    void PlayLevel(const std::string& id) {
        // Marks the first guide as done, so that it does not get in the way of the level.
        ZRKGuideModel::Inst().SaveGuideFinished(GuideId::eFistLevel, true);
        ZRKLevelManager::Inst().EnterLevel(id);
        ASSERT_TRUE(RunUntil([] { return IsOpen("Level"); }, 5));
    }
    platform::Node* WatchAdsBtn() { return Child("Level", "WatchAdsBtn"); }
    // Press OK on the reward screen and let its diamond fly home.
    void CollectReward() {
        Tap("LevelReward", "Board/BtnOk");
        ASSERT_TRUE(RunUntil([] { return !IsOpen("LevelReward"); }, 5));
    }
    void ChooseInStore(const char* button) {
        platform::Node* dialog = nullptr;
        // The dialog may take some frames to appear, so the search is repeated and keeps the node
        // it finds for the tap below.
        ASSERT_TRUE(RunUntil([&] { return (dialog = Overlay(DesktopStore::DIALOG_NODE)) != nullptr; }, 2));
        Tap(dialog->Find(button));
    }
};

TEST_F(MoneyRoadTest, AfterEnoughPlayTheSettlementBringsAHouseAdThatClosesAfterItsDelay) {
    Store().setIntDataByKey(ZRKAdsModel::ADS_RULE_FLAG_KEY, 0);  // without the day-by-day rules
    Store().setIntDataByKey(ZRKAdsModel::ADS_DURATION_KEY, 1);   // 60 s of play between two
    ASSERT_TRUE(StartGame());
    // Exactly the minimum number of flowers, so the limit itself must already allow an ad.
    ZRKLevelModel::Inst().SaveTotalFlower(ZRKAdsManager::MIN_FLOWERS);
    PlayLevel("2_6");
    // One second more than the 60 s that have to pass between two ads.
    Seconds(61);
    // Lets the autoplay finish the level, because the ad is only due once the settlement opens.
    platform::Engine::Get().StartTask(Autoplay::CoAutoplay(0.4f));
    ASSERT_TRUE(RunUntil([] { return IsOpen("Settlement"); }, 40));
    platform::Node* ad = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (ad = Overlay(DesktopAdNetwork::INTERSTITIAL_NODE)) != nullptr; }, 3));
    // Showing the ad sets the waiting time back to 0, so the next one needs its full interval
    // again.
    EXPECT_EQ(ZRKAdsManager::Inst().mWaitInterval, 0);
    platform::Node* close = ad->Find("Card/BtnClose");
    EXPECT_FALSE(close->ActiveSelf());
    Tap(ad->Find("Card/Wait"));  // no way out before the delay
    EXPECT_NE(Overlay(DesktopAdNetwork::INTERSTITIAL_NODE), nullptr);
    // With the delay over, the same button that was hidden above has to be active and close the
    // ad.
    Seconds(3);
    ASSERT_TRUE(close->ActiveSelf());
    Tap(close);
    EXPECT_EQ(Overlay(DesktopAdNetwork::INTERSTITIAL_NODE), nullptr);
    EXPECT_TRUE(mLog.Contains("interstitial closed"));
    EXPECT_TRUE(IsOpen("Settlement"));
}

TEST_F(MoneyRoadTest, ARewardedVideoPaysOnceWhenWatchedToTheEndAndNothingWhenClosedEarly) {
    ASSERT_TRUE(StartGame());
    PlayLevel("2_1");
    // The button appears only while a video is loaded, so the test waits for it before tapping.
    ASSERT_TRUE(RunUntil([&] { return WatchAdsBtn()->ActiveSelf(); }, 3));
    int before = Wallet();
    Tap(WatchAdsBtn());
    ASSERT_NE(Overlay(DesktopAdNetwork::REWARDED_NODE), nullptr);
    // Nothing is tapped here: the video runs to its end, removes its overlay and brings up the
    // reward screen by itself.
    ASSERT_TRUE(RunUntil([] { return IsOpen("LevelReward"); }, 6));
    EXPECT_EQ(Overlay(DesktopAdNetwork::REWARDED_NODE), nullptr);
    EXPECT_EQ(ZRKAdsModel::Inst().ReadRewardVideoCount(), 1);
    CollectReward();
    int reward = ZRKAdsModel::Inst().GetRewardData().RewardDiamond;
    EXPECT_EQ(Wallet(), before + reward);

    ASSERT_TRUE(RunUntil([&] { return WatchAdsBtn()->ActiveSelf(); }, 3));  // the next video loaded
    Tap(WatchAdsBtn());
    platform::Node* card = Overlay(DesktopAdNetwork::REWARDED_NODE);
    ASSERT_NE(card, nullptr);
    // Two seconds in, the video has not reached its end, so closing it now counts as giving up.
    Seconds(2);
    Tap(card->Find("Card/BtnClose"));
    // Waits as long as the full video was given above, so a reward that came late would still be
    // caught.
    Seconds(6);
    EXPECT_FALSE(IsOpen("LevelReward"));
    EXPECT_EQ(ZRKAdsModel::Inst().ReadRewardVideoCount(), 1);
    EXPECT_EQ(Wallet(), before + reward);
}

TEST_F(MoneyRoadTest, TheShopSellsThroughTheStoreDialogAndOnlyABoughtPackChangesAnything) {
    ASSERT_TRUE(StartGame());
    int before = Wallet();
    int successes = 0;
    ZRKEvent::RechargeSuccessEvent().Add(this, [&successes](const std::string&, int) { ++successes; });
    ASSERT_TRUE(Open("Recharge"));
    EXPECT_EQ(LabelOf("Recharge", "Board/ScrollView/Grid/Page0/item1/BtnBuy/Animation/LabelPrice")->text, "USD 0.99");
    EXPECT_FALSE(Child("Recharge", "Board/ScrollView/Grid/Page0/item0/Normal")->ActiveSelf());  // ad removal

    // Cancelling and a failed payment must look the same to the player and leave the no-ads and
    // VIP marks unset.
    for (const char* refused : {"Dialog/BtnCancel", "Dialog/BtnFail"}) {
        Tap("Recharge", "Board/ScrollView/Grid/Page0/item1/BtnBuy");
        // The purchase counts as running from the tap on; the dialog's answer has to end that
        // state even when nothing was bought.
        EXPECT_TRUE(ZRKRechargeModel::Inst().IsInPurchasing());
        ChooseInStore(refused);
        ASSERT_TRUE(RunUntil([] { return IsOpen("Message"); }, 2)) << refused;
        EXPECT_EQ(LabelOf("Message", "Bg/Msg")->text, "Purchase Failed!");
        EXPECT_FALSE(ZRKRechargeModel::Inst().IsInPurchasing());
        EXPECT_FALSE(ZRKAdsModel::Inst().ReadIsNoAds()) << refused;
        EXPECT_FALSE(ZRKRechargeModel::Inst().isVipPlayer()) << refused;
        // Without this pause the first round's message could still be open and satisfy the check
        // of the second round.
        Seconds(3);
    }
    EXPECT_EQ(successes, 0);

    Tap("Recharge", "Board/ScrollView/Grid/Page0/item1/BtnBuy");
    ChooseInStore("Dialog/BtnBuy");
    ASSERT_TRUE(RunUntil([] { return IsOpen("LevelReward"); }, 3));
    EXPECT_EQ(LabelOf("LevelReward", "Board/LabelTitle")->text, "Purchase Successfully");
    CollectReward();
    // The one pack gives three things at once: 100 diamonds, the end of the ads and the VIP state.
    EXPECT_EQ(Wallet(), before + 100);
    EXPECT_TRUE(ZRKAdsModel::Inst().ReadIsNoAds());
    EXPECT_TRUE(ZRKRechargeModel::Inst().isVipPlayer());
    EXPECT_EQ(ZRKRechargeModel::Inst().getPurchaseSuccessNumToday(), 1);
    // The value depends on the moment of purchase, so only its length of 14 characters is checked.
    EXPECT_EQ(Store().getStrDataByKey(ZRKRechargeModel::LAST_RECHARGE_DATE_KEY).size(), 14u);
    EXPECT_EQ(successes, 1);
    // The listener refers to the local counter, which does not outlive this test.
    ZRKEvent::RechargeSuccessEvent().Remove(this);
}

TEST_F(MoneyRoadTest, AServerSyncWithTheNoAdsMarkHidesTheBannerAndStopsInterstitials) {
    ASSERT_TRUE(StartGame());
    ZRKAdsManager::Inst().TryShowBannerAds();  // as the program does when the game starts
    ASSERT_TRUE(RunUntil([] { return Overlay(DesktopAdNetwork::BANNER_NODE) != nullptr; }, 3));
    ZRKLevelModel::Inst().SaveTotalFlower(10);
    // A long wait is already on the clock, so that the refusal at the end comes from the no-ads
    // mark and not from too little play.
    ZRKAdsManager::Inst().mWaitInterval = 1000;
    // The answer must be in the file before SyncData asks for it.
    std::ofstream((mDataDir / DesktopServer::FILE_NAME).string()) << R"({"diamond": 0, "level": 0, "noads": 1})";
    ZRKSdkHelper::Inst().SyncData();
    Frames(3);
    // The banner that was already showing has to disappear as well; storing the mark for later
    // requests would not be enough.
    EXPECT_EQ(Overlay(DesktopAdNetwork::BANNER_NODE), nullptr);
    EXPECT_TRUE(ZRKAdsModel::Inst().ReadIsNoAds());
    EXPECT_FALSE(ZRKAdsManager::Inst().TryShowAds(PopAdsType::eNormal, true));
}

}  // namespace
