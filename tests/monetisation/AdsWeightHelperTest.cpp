/*
 * Checks how the weights of the ad sources are parsed, reduced after an interrupted ad and turned
 * into an order. A mark in the settings names the ad that is playing; if it is still there when
 * the game starts, the batch of that source loses its weight and is left out for the rest of the
 * day. The next date brings it back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/ZRKHelper.h"
#include "monetisation/AdsCfgParser.h"
#include "monetisation/NormalAdsHelper.h"
#include "platform/Engine.h"
#include "platform/StoredSettings.h"
#include "tests/support/game/GameFixture.h"

namespace {

class AdsWeightHelperTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        mNow = platform::Engine::Get().GetClock().Now();
        // The clock now returns mNow until a test changes it, which lets a test jump to another
        // date.
        platform::Engine::Get().GetClock().SetNowOverride([this] { return mNow; });
    }
    static platform::StoredSettings& Settings() { return platform::StoredSettings::Inst(); }
    static std::string Today() { return std::to_string(ZRKHelper::getCurDateValue()); }
    double mNow = 0;
};

TEST(AdsCfgParser, AWeightStringIsTakenWholeOrNotAtAll) {
    struct Case {
        const char* text;
        bool ok;
        std::vector<int> values;
    } cases[] = {{"50,100, 1000 ", true, {50, 100, 1000}},
                 {"50,-1", false, {7}},
                 {"+5", false, {7}},
                 {"5,,6", false, {7}},
                 {"", false, {7}},
                 {"5a", false, {7}}};
    for (const Case& c : cases) {
        // The 7 shows whether a refused text touched the output: for 50,-1 even the valid 50 must
        // not be left behind.
        std::vector<int> values{7};
        EXPECT_EQ(AdsCfgParser::checkAndParse(c.text, values), c.ok) << c.text;
        EXPECT_EQ(values, c.values) << c.text;
    }
}

TEST_F(AdsWeightHelperTest, AnAdPlayingWhenTheGameStoppedKeepsItsBatchOutForTheDay) {
    // Has to be in place before StartGame, which is where a leftover mark is looked at.
    Settings().SetInt("AdsShowRatioCfg_lastAds", 4);  // a source of the third batch
    ASSERT_TRUE(StartGame());
    auto& helper = NormalAdsHelper::Inst();
    // Reduced and saved, then kept at 0 for today by the day's crash record.
    EXPECT_EQ(Settings().GetString("AdsShowRatioCfg"), "100,100,1,100,100,100");
    // The record holds the date and the batch's index counted from zero, so 2 is the third batch.
    EXPECT_EQ(Settings().GetString("AdsShowRatioCfg_todayAds"), Today() + ",2");
    EXPECT_EQ(helper.ShowRatio().m_showRatioList, (std::vector<int>{100, 100, 0, 100, 100, 100}));
    EXPECT_EQ(Settings().GetInt("AdsShowRatioCfg_lastAds"), -1);
    // The order can differ from one refresh to the next, so a single one would prove little.
    // Sources 3 and 4 are both missing, which leaves 5 of the 7.
    for (int i = 0; i < 20; ++i) {
        helper.refreshAdsOrder();
        const auto& order = helper.getAdsList();
        EXPECT_EQ(order.size(), 5u);
        EXPECT_EQ(std::count(order.begin(), order.end(), 3) + std::count(order.begin(), order.end(), 4), 0);
    }
    mNow += 86400;
    helper.ShowRatio().handleNewDate();
    EXPECT_EQ(Settings().GetString("AdsShowRatioCfg"), "100,100,100,100,100,100");
    helper.refreshAdsOrder();
    EXPECT_EQ(helper.getAdsList().size(), 7u);
}

TEST_F(AdsWeightHelperTest, APlayMarkClearsItselfAfterAMinuteAndZeroWeightsGiveNoOrder) {
    ASSERT_TRUE(StartGame());
    auto& helper = NormalAdsHelper::Inst();
    helper.ShowRatio().setPlayAdsType(5);
    EXPECT_EQ(Settings().GetInt("AdsShowRatioCfg_lastAds"), 5);
    // mNow stays still during this wait, so the minute cannot be measured by the overridden clock.
    Seconds(61);
    EXPECT_EQ(Settings().GetInt("AdsShowRatioCfg_lastAds"), -1);
    EXPECT_EQ(helper.getValidAdsOrder(), "50,100,1000,50,300,200");
    // A text of zeros is well formed and accepted, unlike a malformed one; it just leaves nothing
    // to pick from.
    EXPECT_TRUE(helper.tryNewAdsOrder("0,0,0,0,0,0"));
    helper.refreshAdsOrder();
    EXPECT_TRUE(helper.getAdsList().empty());
    EXPECT_EQ(helper.getStringAdsList(), "");
}

}  // namespace
