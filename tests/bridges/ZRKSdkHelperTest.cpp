/*
 * Tests ZRKSdkHelper in both directions: the calls it makes to the platform plug-in, and the
 * answers that come back as text messages to its receiver node. Some tests swap in a plug-in that
 * records calls, while others use the desktop store, server and social SDK, which keep their state
 * in files of the data directory. Answers are queued and delivered by a frame, so a test steps
 * frames before it checks events, the balance or the log. Resetting the singletons stands for the
 * next run of the game.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bridges/DesktopServer.h"
#include "bridges/DesktopSocialSdk.h"
#include "bridges/DesktopStore.h"
#include "bridges/ZRKSdkHelper.h"
#include "core/ZRKEvent.h"
#include "platform/Engine.h"
#include "platform/Singleton.h"
#include "platform/headless/HeadlessBackend.h"
#include "shell/StatsData.h"
#include "storage/ZRKDefSyncData.h"
#include "storage/ZRKDes.h"
#include "storage/ZRKPlayerData.h"
#include "tests/support/engine/EngineFixture.h"

namespace {

// Records every call; answers the device facts a test sets.
class RecordingPlugin : public Plugin {
public:
    struct Call {
        std::string cls, method;
        platform::Args args;
    };
    void SetReceiver(const std::string& nodeName) override { receiver = nodeName; }
    platform::Value CallStatic(const std::string& className, const std::string& method,
                               const platform::Args& args) override {
        // Recorded before the answer is chosen, so calls this class has no special answer for are
        // listed as well.
        calls->push_back({className, method, args});
        if (method == "getAppVersionName") return version;
        return std::string();
    }
    std::string receiver;
    std::string version = "1.0";
    // Shared ownership lets a copy of this pointer keep the list after the helper has destroyed
    // the plug-in.
    std::shared_ptr<std::vector<Call>> calls = std::make_shared<std::vector<Call>>();
};

class ZRKSdkHelperTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Collects what each DataSyncEnd announced, so tests can check the number of announcements
        // as well as their values.
        ZRKEvent::DataSyncEnd().Add(this, [this](int level, int diamond) { mSynced.push_back({level, diamond}); });
        ZRKEvent::DiamondChangeEvent().Add(this, [this](int, int) { ++mDiamondEvents; });
    }
    static ZRKSdkHelper& Sdk() { return ZRKSdkHelper::Inst(); }
    RecordingPlugin& UseRecorder() {
        auto plugin = std::make_unique<RecordingPlugin>();
        // Taken before the move, because the unique_ptr is empty afterwards. The helper owns the
        // object, so the reference is good only while this plug-in stays installed.
        RecordingPlugin& raw = *plugin;
        Sdk().SetPlugin(std::move(plugin));
        return raw;
    }
    // As the device does: a message to the receiver node, delivered on the next frame.
    void Answer(const std::string& method, const std::string& text) {
        platform::Engine::Get().QueueMessage(ZRKSdkHelper::RECEIVER_NODE_NAME, method, text);
        Frames(1);
    }
    std::string PersistentFile(const std::string& name) const { return (mDataDir / name).string(); }
    void WriteFile(const std::string& name, const std::string& text) const {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the helper reads the file.
        std::ofstream(PersistentFile(name), std::ios::trunc) << text;
    }
    nlohmann::json ReadJson(const std::string& name) const {
        std::ifstream in(PersistentFile(name));
        // Parsing without exceptions: a missing or malformed file gives a discarded value, for
        // which is_object() is false.
        return nlohmann::json::parse(in, nullptr, false);
    }
    static const std::vector<std::string>& OpenedUrls() {
        // The cast to a reference throws std::bad_cast if the engine runs on another backend,
        // which fails the test at once.
        return dynamic_cast<platform::HeadlessBackend&>(platform::Engine::Get().GetBackend()).OpenedUrls();
    }

    std::vector<std::pair<int, int>> mSynced;
    int mDiamondEvents = 0;
};

TEST_F(ZRKSdkHelperTest, CallsReachThePlugInClassesWithTheirArguments) {
    RecordingPlugin& plugin = UseRecorder();
    EXPECT_EQ(plugin.receiver, "ZRKMain");
    Sdk().IapPay("gems_100");
    Sdk().SyncData();
    Sdk().ContactUs();
    // A recharge total above zero is the only thing that changes between the two ContactUs()
    // calls, and it turns the second argument of mailTo from false to true.
    ZRKDefSyncData::shared().setFloatDataByKey("AccumulatedRechargeKey", 4.99f);
    Sdk().ContactUs();
    Sdk().ClearHomePressState();
    auto& calls = *plugin.calls;
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].cls, "com.quillmoth.androidplugin.InAppBilling");
    EXPECT_EQ(calls[0].method, "purchaseItem");
    EXPECT_EQ(calls[0].args, platform::Args{std::string("gems_100")});
    EXPECT_EQ(calls[1].cls, "com.quillmoth.androidplugin.ZrkParse");
    EXPECT_EQ(calls[1].method, "syncData");
    EXPECT_EQ(calls[2].method, "mailTo");
    EXPECT_EQ(calls[2].args[1], platform::Value(false));
    EXPECT_EQ(calls[3].args[1], platform::Value(true));
    EXPECT_EQ(calls[4].cls, "com.quillmoth.androidplugin.ZRKSdkHelper");
    EXPECT_EQ(calls[4].args, platform::Args{false});
}

TEST_F(ZRKSdkHelperTest, TheVersionIsAFloatOnlyWhenItReadsAsOne) {
    RecordingPlugin& plugin = UseRecorder();
    struct {
        const char* text;
        float version;
    } cases[] = {{"1.2", 1.2f}, {"3", 3.f}, {"1.2.3", 0.f}, {"", 0.f}, {"v2", 0.f}};
    // The text must be a number from start to end: "1.2" gives 1.2, while "1.2.3" gives 0 and not
    // the 1.2 it begins with.
    for (const auto& c : cases) {
        // Changed in the plug-in that is already installed, so GetVersion() has to ask again on
        // each call and may not keep an earlier answer.
        plugin.version = c.text;
        EXPECT_EQ(Sdk().GetVersion(), c.version) << c.text;
    }
    // The text form is passed on unjudged; "v2" is what the last case left in the plug-in.
    EXPECT_EQ(Sdk().GetVersionStr(), "v2");
}

TEST_F(ZRKSdkHelperTest, MalformedPurchaseResultsAreLoggedAndGoNoFurther) {
    // Called for its effect alone: the helper has to exist before messages are sent to its node.
    Sdk();
    // The four bad forms have no separator, one part too many, a code that is no number, and no
    // code after the separator.
    for (const char* bad : {"gems_100", "gems_100|0|1", "gems_100|x", "gems_100|"}) {
        mLog.Clear();
        Answer("HandleIAPPaidResult", bad);
        EXPECT_TRUE(mLog.Contains(std::string("split iap result failed, result : ") + bad)) << bad;
        EXPECT_FALSE(mLog.Contains("handle iap result")) << bad;
    }
    Answer("HandleIAPPaidResult", "gems_100|3");
    EXPECT_TRUE(mLog.Contains("handle iap result, produceId : gems_100 , event code : 3"));
}

TEST_F(ZRKSdkHelperTest, SyncAnswersCreditOnlyASuccessfulWellFormedAnswer) {
    Sdk();
    ZRKPlayerData::Inst().mDiamond = 40;
    // The code must be the number 0, so the text "0" earns nothing, yet the diamond count may be a
    // number or numeric text. A count of -5, or 99999999999, which does not fit an int, is turned
    // down without being logged as a parse error.
    struct {
        const char* answer;
        int credit;
        bool parseError;
    } cases[] = {
        {"", 0, false},
        {R"({"code":1,"ret":{"diamond":30,"level":2,"noads":0}})", 0, false},
        {R"({"code":"0","ret":{"diamond":30,"level":2,"noads":0}})", 0, false},
        {"not json", 0, true},
        {R"({"code":0,"ret":{"diamond":"lots","level":2,"noads":0}})", 0, true},
        {R"({"code":0,"ret":{"diamond":-5,"level":2,"noads":0}})", 0, false},
        {R"({"code":0,"ret":{"diamond":99999999999,"level":2,"noads":0}})", 0, false},
        {R"({"code":0,"ret":{"diamond":"30","level":7,"noads":1}})", 30, false},
    };
    int balance = 40;
    for (const auto& c : cases) {
        mSynced.clear();
        mLog.Clear();
        Answer("SyncDataEnd", c.answer);
        // A running total, so a wrong credit in one case also shows in the cases after it.
        balance += c.credit;
        EXPECT_EQ(ZRKPlayerData::Inst().mDiamond, balance) << c.answer;
        // The screen waiting for the sync must hear of its end whatever the answer was, so exactly
        // one event comes per answer. Its level is 0 even when the server sent 7.
        EXPECT_EQ(mSynced, (std::vector<std::pair<int, int>>{{0, c.credit}})) << c.answer;
        EXPECT_EQ(mLog.Contains("parse sync-data failed"), c.parseError) << c.answer;
    }
    // The starting 40 plus the single credit of 30, written to storage as well as held in memory.
    EXPECT_EQ(ZRKDefSyncData::shared().getIntDataByKey("PlayerDiamond"), 70);
    EXPECT_TRUE(mLog.Contains("syncDataEnd : diamondNum : 30 , levelNum : 7 , noads : 1"));
    EXPECT_EQ(mDiamondEvents, 0);  // the sync screen announces it when its OK is pressed
}

TEST_F(ZRKSdkHelperTest, ASyncCreditMeetsANegativeBalanceAndStopsShortOfTheLimit) {
    Sdk();
    const char* credit10 = R"({"code":0,"ret":{"diamond":10,"level":2,"noads":0}})";
    // The credit is added to the debt, not to zero: -5 + 10 gives 5.
    ZRKPlayerData::Inst().mDiamond = -5;  // an edited save
    Answer("SyncDataEnd", credit10);
    EXPECT_EQ(ZRKPlayerData::Inst().mDiamond, 5);
    // Only 3 below the largest int, so adding 10 would overflow. The credit is refused whole; the
    // balance is not topped up to the limit.
    ZRKPlayerData::Inst().mDiamond = 2147483647 - 3;
    Answer("SyncDataEnd", credit10);
    EXPECT_EQ(ZRKPlayerData::Inst().mDiamond, 2147483647 - 3);
    EXPECT_TRUE(mLog.Contains(platform::LogLevel::Error, "sync-data credit 10 refused"));
}

TEST_F(ZRKSdkHelperTest, RankAnswersRaiseTheirListsOrNothing) {
    Sdk();
    std::vector<int64_t> ids;
    std::vector<int> levels;
    int raised = 0;
    ZRKEvent::FetchRankEnd().Add(this, [&](const std::vector<int64_t>& i, const std::vector<int>& l) {
        ids = i;
        levels = l;
        ++raised;
    });
    // Four answers without a usable list, of which only two are logged as parse failures. The
    // event stays silent for all of them, so a listener is never handed half a list.
    for (const char* nothing : {"", R"({"other":1})", "{{", R"({"rankInfo":[{"userid":"x","level":1}]})"})
        Answer("OnFetchRankEnd", nothing);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(mLog.Count("parse data of fetchRank failed"), 2u);
    // 9007199254740993 is 2^53 + 1, which a double would round to ...992, so the id has to be read
    // as a 64-bit integer. One id comes as text and the other as a number, and both are accepted.
    Answer("OnFetchRankEnd", R"({"rankInfo":[{"userid":"9007199254740993","level":12},{"userid":5,"level":3}]})");
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(ids, (std::vector<int64_t>{9007199254740993LL, 5}));
    EXPECT_EQ(levels, (std::vector<int>{12, 3}));
    EXPECT_TRUE(mLog.Contains("FetchRankHandle: userId: 5 , level : 3"));
}

TEST_F(ZRKSdkHelperTest, SocialEventsGoOutOncePerNewInstall) {
    EXPECT_FALSE(Sdk().TrySendFBStandardEvent("T3_10"));  // an install from before
    // This stored flag opens the way for events; the same call was refused one step earlier
    // without it.
    ZRKDefSyncData::shared().setBoolDataByKey(ZRKSdkHelper::strNeedSendFBEventKey, true);
    EXPECT_TRUE(Sdk().TrySendFBStandardEvent("T3_10"));
    EXPECT_FALSE(Sdk().TrySendFBStandardEvent("T3_10"));
    // Marks the event as used up without sending it, so the try that follows is refused.
    Sdk().DisableFBEvent("T3_20");
    EXPECT_FALSE(Sdk().TrySendFBStandardEvent("T3_20"));
    // The mark that an event has gone out is stored under "fb_event_" plus its name, one for each
    // event.
    EXPECT_TRUE(ZRKDefSyncData::shared().getBoolDataByKey("fb_event_T3_10"));
    // What reached the social SDK (the desktop one logs each event as a line).
    std::ifstream events(PersistentFile(DesktopSocialSdk::FILE_NAME));
    std::vector<std::string> sent;
    for (std::string line; std::getline(events, line);) sent.push_back(nlohmann::json::parse(line).value("event", ""));
    // Only the one accepted try reached the SDK; the refused ones left no line.
    EXPECT_EQ(sent, std::vector<std::string>{"T3_10"});
}

TEST_F(ZRKSdkHelperTest, OnlyTheRunOfANewInstallMaySendTheSocialEvents) {
    Sdk().OnInit().Step();
    EXPECT_TRUE(ZRKDefSyncData::shared().getBoolDataByKey(ZRKSdkHelper::strNeedSendFBEventKey));
    EXPECT_FLOAT_EQ(StatsData::shared().AppVersion(), 1.0f);  // the device's version
    // Cleared by hand so that the next start can be told apart: if it took the kept data for a new
    // install, it would set the flag again.
    ZRKDefSyncData::shared().setBoolDataByKey(ZRKSdkHelper::strNeedSendFBEventKey, false);
    platform::SingletonRegistry::ResetAll();
    // The same directory as before, so the second start finds the data of the first.
    platform::Engine::Get().SetPersistentDataPath(mDataDir.string());
    Sdk().OnInit().Step();
    EXPECT_FALSE(ZRKDefSyncData::shared().getBoolDataByKey(ZRKSdkHelper::strNeedSendFBEventKey));
}

TEST_F(ZRKSdkHelperTest, TheDesktopStoreAsksThePlayerInADialog) {
    const std::pair<const char*, int> choices[] = {{"Dialog/BtnBuy", DesktopStore::BOUGHT_CODE},
                                                   {"Dialog/BtnCancel", DesktopStore::CANCELLED_CODE},
                                                   {"Dialog/BtnFail", DesktopStore::FAILED_CODE}};
    for (const auto& [button, code] : choices) {
        Sdk().IapPay("gems_100");
        // Gives a store that answers on its own the time to do so; the purchase must still be open
        // after two frames.
        Frames(2);
        EXPECT_FALSE(mLog.Contains("handle iap result")) << "the player has not chosen yet";
        platform::Node* dialog = platform::Engine::Get().Scene()->Find(DesktopStore::DIALOG_NODE);
        // Ends the test here if the dialog is missing, as the next line goes through the pointer.
        ASSERT_NE(dialog, nullptr);
        platform::Vec2 at = dialog->Find(button)->WorldPosition().XY();
        auto& input = platform::Engine::Get().Input();
        // Press and release at the button's own position make a click, so the choice takes the
        // same way through the input as a player's.
        input.Queue({platform::PointerEvent::Type::Press, at});
        input.Queue({platform::PointerEvent::Type::Release, at});
        // Enough frames for the click to be handled and for the store's answer, itself a queued
        // message, to arrive.
        Frames(3);
        EXPECT_TRUE(mLog.Contains("produceId : gems_100 , event code : " + std::to_string(code))) << button;
        // Otherwise the next round would find this round's result while it checks that nothing has
        // been chosen.
        mLog.Clear();
    }
    // The ledger records a purchase for each of the three choices, including the cancelled and the
    // failed one.
    EXPECT_EQ(ReadJson(DesktopStore::FILE_NAME)["purchases"].size(), 3u);
}

TEST_F(ZRKSdkHelperTest, TheDesktopStoreRecordsPurchasesAndAnswersWithItsResultCode) {
    WriteFile(DesktopStore::FILE_NAME, R"({"result": 0})");  // automation answers for the player
    Sdk().IapPay("gems_100");
    Frames(1);
    EXPECT_TRUE(mLog.Contains("handle iap result, produceId : gems_100 , event code : 0"));
    nlohmann::json ledger = ReadJson(DesktopStore::FILE_NAME);
    ASSERT_TRUE(ledger.is_object());
    EXPECT_EQ(ledger["purchases"].size(), 1u);
    EXPECT_EQ(ledger["purchases"][0]["productId"], "gems_100");

    // The ledger is edited and written back whole, so the first purchase stays in it and the later
    // count of 2 covers both.
    ledger["result"] = 1;  // the player makes the next purchase fail
    WriteFile(DesktopStore::FILE_NAME, ledger.dump());
    Sdk().IapPay("no_ads");
    Frames(1);
    EXPECT_TRUE(mLog.Contains("produceId : no_ads , event code : 1"));
    EXPECT_EQ(ReadJson(DesktopStore::FILE_NAME)["purchases"].size(), 2u);

    // A file that cannot be read as JSON makes the purchase fail with code 1. It is left as it
    // was, so a player's typing mistake does not cost the ledger.
    WriteFile(DesktopStore::FILE_NAME, "{ broken");
    Sdk().IapPay("gems_500");
    Frames(1);
    EXPECT_TRUE(mLog.Contains("produceId : gems_500 , event code : 1"));
    std::ifstream in(PersistentFile(DesktopStore::FILE_NAME));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "{ broken");  // never overwritten
}

TEST_F(ZRKSdkHelperTest, TheDesktopServerHandsOutItsDiamondsOnce) {
    // There is no server file yet, and the sync must still end with an event, crediting nothing.
    Sdk().SyncData();
    Frames(1);
    EXPECT_EQ(mSynced, (std::vector<std::pair<int, int>>{{0, 0}}));  // no server data at all
    WriteFile(DesktopServer::FILE_NAME, R"({"diamond": 30, "level": 12, "noads": 0})");
    Sdk().SyncData();
    Frames(1);
    // The second sync of the same file credits 0, because the first one took the 30 diamonds out
    // of it.
    Sdk().SyncData();
    Frames(1);
    EXPECT_EQ(mSynced, (std::vector<std::pair<int, int>>{{0, 0}, {0, 30}, {0, 0}}));
    EXPECT_EQ(ZRKPlayerData::Inst().mDiamond, 30);
    // Handing out the diamonds must leave the other fields of the file in place.
    EXPECT_EQ(ReadJson(DesktopServer::FILE_NAME)["level"], 12);
}

TEST_F(ZRKSdkHelperTest, TheDesktopOpensMailAndPagesAndKnowsTheHomeKey) {
    Sdk().ContactUs();
    ASSERT_EQ(OpenedUrls().size(), 1u);
    // The subject is "Feedback" with the device's version, its space written as %20 as a mailto
    // address requires.
    EXPECT_TRUE(OpenedUrls()[0].starts_with("mailto:support@cropfit.example?subject=Feedback%201.0"))
        << OpenedUrls()[0];
    // The part after "?" would add another recipient to the mail, so the address is refused and
    // nothing opens.
    Sdk().mAndroidComm.CallStatic("mailTo", {std::string("a@b.c?cc=x@y.z"), false});
    EXPECT_TRUE(mLog.Contains("mailTo refused the address"));
    Sdk().RateUs();  // no store page configured: nothing opens
    Sdk().mAndroidComm.CallStatic("urlView", {std::string("https://example.org/cropfit")});
    // The first mail and the page just above; neither the refused address nor RateUs() added to
    // the list.
    EXPECT_EQ(OpenedUrls().size(), 2u);

    EXPECT_FALSE(Sdk().IsHomeRecover());
    // Pausing and resuming the engine is how the desktop sees the home key. The helper remembers
    // it until ClearHomePressState().
    platform::Engine::Get().SetPaused(true);
    platform::Engine::Get().SetPaused(false);
    EXPECT_TRUE(Sdk().IsHomeRecover());
    Sdk().ClearHomePressState();
    EXPECT_FALSE(Sdk().IsHomeRecover());

    EXPECT_EQ(Sdk().GetDevToken().size(), 32u);
    // The token must not change between calls, or the same device would look like a new one.
    EXPECT_EQ(Sdk().GetDevToken(), Sdk().GetDevToken());
    EXPECT_FALSE(Sdk().GetDevType().empty());
}

TEST_F(ZRKSdkHelperTest, AppSettingsGoToThePlugInAndNameTheStorePage) {
    // Handed over by pointer, so the map stays in scope until the last call that may read it.
    const std::map<std::string, std::string> cfg = {{"ZRKGPUrl", "https://example.org/store"},
                                                    {"ZRKUmengAndroidKey", "0123"}};
    Sdk().SetAppCfg(&cfg);
    // Installed before OnInit(), so the calls of the start are recorded too.
    RecordingPlugin& plugin = UseRecorder();
    auto init = Sdk().OnInit();
    init.Step();
    Sdk().RateUs();
    std::vector<std::string> seen;
    for (const auto& c : *plugin.calls) {
        std::string line = c.method;
        for (const auto& a : c.args) line += " " + platform::ValueToString(a);
        seen.push_back(line);
    }
    // The order is part of the check: version, settings, country, then init with the key from the
    // settings. The settings come in the key order of std::map, and the final urlView is the store
    // page that RateUs() took from "ZRKGPUrl".
    EXPECT_EQ(seen,
              (std::vector<std::string>{"getAppVersionName", "saveSingleCfgToIOS ZRKGPUrl https://example.org/store",
                                        "saveSingleCfgToIOS ZRKUmengAndroidKey 0123", "getCountryIso",
                                        "init 0123 GooglePlay_", "urlView https://example.org/store"}));
}

TEST_F(ZRKSdkHelperTest, TheBackKeyIsRaisedOncePerPress) {
    Sdk();
    // One press, then two activations: the first must use the press up, so that the second finds
    // nothing to report.
    auto press = [this] {
        platform::Engine::Get().Input().QueueKey({platform::KeyEvent::Key::Back});
        Frames(1);
        Sdk().OnActivate();
        Sdk().OnActivate();
    };
    press();
    // With no listener the press is logged instead, and only once despite the two activations.
    EXPECT_EQ(mLog.Count("back key: nothing in the game answers it"), 1u);
    int raised = 0;
    // Registered under the address of the counter, a key of its own apart from the handlers the
    // fixture added under this.
    ZRKEvent::BackPressed().Add(&raised, [&raised] { ++raised; });
    press();
    EXPECT_EQ(raised, 1);
}

}  // namespace
