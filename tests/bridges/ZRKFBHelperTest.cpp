/*
 * Runs ZRKFBHelper on the desktop social SDK, which writes its calls to a file as JSON lines, and
 * on one that fails to start. A test puts an SDK in, starts the helper, then compares the call
 * file, the log and the values kept in ZRKDefSyncData. A second run of the game is imitated by
 * resetting the singletons and pointing the new engine at the same data directory, so only what
 * was stored survives.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bridges/DesktopSocialSdk.h"
#include "bridges/ZRKFBHelper.h"
#include "bridges/ZRKSdkHelper.h"
#include "bridges/ZRKSocialModel.h"
#include "core/ZRKHelper.h"
#include "platform/Engine.h"
#include "storage/ZRKDefSyncData.h"
#include "tests/support/engine/EngineFixture.h"

namespace {

// An SDK that cannot start, as on a device without the social app's services.
class BrokenSocialSdk : public DesktopSocialSdk {
public:
    void Init(std::function<void()>, std::function<void(bool)>) override {
        // Thrown from inside Init(), so the helper has to catch it; the text must turn up in its
        // error log.
        throw std::runtime_error("no services at Init()");
    }
};

class ZRKFBHelperTest : public EngineFixture {
protected:
    static ZRKFBHelper& Helper() { return ZRKFBHelper::Inst(); }
    static std::string Stored(const char* key) { return ZRKDefSyncData::shared().getStrDataByKey(key, ""); }
    void StartWithLink(const std::string& link) {
        // The SDK goes in before OnInit(), so that the start uses this one with the given link.
        Helper().SetSdk(std::make_unique<DesktopSocialSdk>(link));
        Helper().OnInit().Step();
    }
    // The calls the desktop SDK logged, one JSON object each.
    std::vector<nlohmann::json> Calls() const {
        // With no file yet the stream fails, the loop does not run and the list is empty, which
        // the purchase test relies on.
        std::ifstream in(mDataDir / DesktopSocialSdk::FILE_NAME);
        std::vector<nlohmann::json> calls;
        for (std::string line; std::getline(in, line);) calls.push_back(nlohmann::json::parse(line));
        return calls;
    }
};

TEST_F(ZRKFBHelperTest, StartingActivatesTheAppAndAsksForTheInstallLink) {
    StartWithLink("");
    const auto calls = Calls();
    // These three calls open the file after a start without a stored link, so calls made later
    // begin at index 3.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0]["call"], "init");
    EXPECT_EQ(calls[1]["call"], "activateApp");
    EXPECT_EQ(calls[2]["call"], "fetchDeferredAppLinkData");
    EXPECT_TRUE(mLog.Contains("FackBook SDK Inited !"));
    EXPECT_TRUE(mLog.Contains("deep link ret 111"));
    EXPECT_EQ(Stored(ZRKFBHelper::GAME_DEEP_LINK_KEY), "");
}

TEST_F(ZRKFBHelperTest, TheInstallLinkIsKeptOnceAndItsAdSourceOnlyWhenItNamesOne) {
    struct Case {
        std::string link, source;
    };
    const std::vector<Case> cases = {
        {"cropfit://open?adsrc=spring_promo", "spring_promo"},
        {"cropfit://open?adsrc=x&ref=y", ""},  // two "=": the link only
        {"cropfit://open?ref=friend", ""},     // the key names no ad
    };
    for (const Case& c : cases) {
        // Both keys are cleared for each case, so the values read below can only come from this
        // case's HandleResult().
        ZRKDefSyncData::shared().setStrDataByKey(ZRKFBHelper::GAME_DEEP_LINK_KEY, "");
        ZRKDefSyncData::shared().setStrDataByKey(ZRKFBHelper::AD_SOURCE_KEY, "");
        Helper().HandleResult({true, "", false, c.link});
        EXPECT_EQ(Stored(ZRKFBHelper::GAME_DEEP_LINK_KEY), c.link);
        EXPECT_EQ(Stored(ZRKFBHelper::AD_SOURCE_KEY), c.source) << c.link;
    }
    // Errors and cancellations store nothing, to be asked again next run.
    ZRKDefSyncData::shared().setStrDataByKey(ZRKFBHelper::GAME_DEEP_LINK_KEY, "");
    // One result carries an error text and the other the cancelled flag. Both also carry a usable
    // link, so an empty key shows that the link was really ignored.
    Helper().HandleResult({true, "timed out", false, "cropfit://x?ad=1"});
    Helper().HandleResult({true, "", true, "cropfit://x?ad=1"});
    EXPECT_EQ(Stored(ZRKFBHelper::GAME_DEEP_LINK_KEY), "");
    EXPECT_TRUE(mLog.Contains("deep link ret 222"));
    EXPECT_TRUE(mLog.Contains("deep link ret 333"));
}

TEST_F(ZRKFBHelperTest, AStoredLinkIsNeverAskedForAgain) {
    StartWithLink("cropfit://open?adsrc=first");
    EXPECT_EQ(Stored(ZRKFBHelper::AD_SOURCE_KEY), "first");
    // Drops the singletons and what they hold in memory. The data path has to be set again on the
    // new engine before anything reads storage.
    platform::SingletonRegistry::ResetAll();  // the next run
    platform::Engine::Get().SetPersistentDataPath(mDataDir.string());
    // Removes the first run's calls, which include a fetch and would otherwise fail the check
    // below.
    std::filesystem::remove(mDataDir / DesktopSocialSdk::FILE_NAME);
    StartWithLink("cropfit://open?adsrc=second");
    for (const auto& call : Calls()) EXPECT_NE(call["call"], "fetchDeferredAppLinkData");
    EXPECT_EQ(Stored(ZRKFBHelper::AD_SOURCE_KEY), "first");
}

TEST_F(ZRKFBHelperTest, PurchaseStartsAreLoggedOnlyOnceTheSdkRuns) {
    // This class inherits the desktop SDK's logging and replaces only Init(), so an event let
    // through after the failed start would show in the file.
    Helper().SetSdk(std::make_unique<BrokenSocialSdk>());
    Helper().Init();
    EXPECT_TRUE(mLog.Contains(platform::LogLevel::Error, "FackBook SDK Init error ! --->no services at Init()"));
    Helper().LogPurchaseStart(4.99f, "2_3", "diamond_pack_1");
    EXPECT_TRUE(Calls().empty());

    // The failed start must not block a later one with a working SDK.
    StartWithLink("");
    Helper().LogPurchaseStart(4.99f, "2_3", "diamond_pack_1");
    ZRKSdkHelper::Inst().EventPurchaseFinish();
    const auto calls = Calls();
    // Three calls from the start plus the two events; the purchase logged before the start is not
    // made up for.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[3]["event"], "fb_mobile_initiated_checkout");
    // 4.99f becomes about 4.9899998 as a double, so an exact comparison with 4.99 would fail.
    EXPECT_NEAR(calls[3]["value"].get<double>(), 4.99, 1e-5);
    EXPECT_EQ(
        calls[3]["params"],
        (nlohmann::json{{"fb_content_id", "diamond_pack_1"}, {"fb_content_type", "2_3"}, {"fb_currency", "USD"}}));
    EXPECT_EQ(calls[4]["event"], "EventPurchaseFinish");
    EXPECT_TRUE(calls[4]["params"].empty());
}

TEST_F(ZRKFBHelperTest, RatingIsRecordedEvenWithoutAStorePageAndReadBackNextRun) {
    ZRKSdkHelper::Inst().RateUs();  // no "ZRKGPUrl": nothing opens
    const int today = ZRKHelper::getCurDateValue();
    EXPECT_EQ(ZRKSocialModel::Inst().mLastRateDate, today);
    EXPECT_EQ(Stored(ZRKSocialModel::strLastRateDate), std::to_string(today));
    platform::SingletonRegistry::ResetAll();
    platform::Engine::Get().SetPersistentDataPath(mDataDir.string());
    // A fresh model gets the date back from storage, where it was kept as decimal text.
    ZRKSocialModel::Inst().OnInit().Step();
    EXPECT_EQ(ZRKSocialModel::Inst().mLastRateDate, today);
}

}  // namespace
