/*
 * Connects the game to the device plug-in, the social SDK, the ad adapter and the reminder device
 * through one component on a scene node. Inst() creates that component and runs BeforeInit, which
 * installs the plug-in that OnInit and the later calls rely on. Calls go out through PluginClass
 * handles; slow answers return to OnMessage as a method name and text, which a table routes to a
 * handler. The handlers check the text and then update the wallet, raise a ZRKEvent or run a
 * callback the game has set. OnActivate does the recurring work: due reminders and the back key.
 */
#include "bridges/ZRKSdkHelper.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <map>

#include "bridges/AdNetworkAdapter.h"
#include "bridges/DesktopPlugin.h"
#include "bridges/ZRKFBHelper.h"
#include "bridges/ZRKSocialModel.h"
#include "core/ZRKEvent.h"
#include "core/ZRKHelper.h"
#include "core/ZRKTools.h"
#include "platform/DesktopReminderDevice.h"
#include "platform/Engine.h"
#include "shell/StatsData.h"
#include "shell/ZRKMain.h"
#include "storage/ZRKDefSyncData.h"
#include "storage/ZRKPlayerData.h"

// Set by Inst() and cleared by the destructor; the version source reads it too, so it must not
// outlast the component.
ZRKSdkHelper* ZRKSdkHelper::mInstance = nullptr;

namespace {

constexpr const char* SUPPORT_EMAIL = "support@cropfit.example";
// Not a secret: the analytics service's public id of this app, used when no setting names one.
constexpr const char* DEFAULT_ANALYTICS_KEY = "5e0c3a91b7d24f6e8a1c9b03";
// The shop's running purchase total; only its sign matters here.
constexpr const char* ACCUMULATED_RECHARGE_KEY = "AccumulatedRechargeKey";
constexpr float REMINDER_CHECK_SECONDS = 5.f;

// The whole text must be the number: "12" passes, while "", " 12", "+12" and "12a" fail. On "12a"
// out has already been overwritten with 12, so callers must go by the result.
template <typename T>
bool ParseFull(const std::string& text, T& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && ptr == text.data() + text.size();
}

// A JSON number or numeric text as an integer; false for anything else.
template <typename T>
bool JsonWhole(const nlohmann::json& v, T& out) {
    // Only integers count: a JSON 5.0 is a float and is refused, and the text "5.0" fails because
    // parsing stops at the dot.
    if (v.is_number_integer()) {
        out = v.get<T>();
        return true;
    }
    return v.is_string() && ParseFull(v.get<std::string>(), out);
}

// What a sync answer credits: nothing for an empty, failed or malformed answer.
struct SyncCredit {
    int64_t diamond = 0;
    bool noAds = false;
};

SyncCredit ReadSyncCredit(const std::string& jsonData) {
    if (jsonData.empty()) return {};
    // With exceptions turned off, bad text yields a discarded value, which the next check catches.
    nlohmann::json answer = nlohmann::json::parse(jsonData, nullptr, false);
    if (answer.is_discarded() || !answer.is_object()) {
        ZRKTools::LogError("parse sync-data failed");
        return {};
    }
    auto code = answer.find("code");
    // A missing or nonzero code means the service gave nothing, which is not logged as a parse
    // error.
    if (code == answer.end() || !code->is_number_integer() || code->get<int64_t>() != 0) return {};
    auto ret = answer.find("ret");
    int64_t diamond = 0, level = 0, noads = 0;
    // A missing field becomes a JSON null, which JsonWhole refuses, so one absent value voids the
    // whole credit. The object check has to come first because value() throws on other types. With
    // {"diamond":"50","level":3,"noads":1} the result is 50 diamonds and no ads.
    if (ret == answer.end() || !ret->is_object() || !JsonWhole(ret->value("diamond", nlohmann::json()), diamond) ||
        !JsonWhole(ret->value("level", nlohmann::json()), level) ||
        !JsonWhole(ret->value("noads", nlohmann::json()), noads)) {
        ZRKTools::LogError("parse sync-data failed");
        return {};
    }
    ZRKTools::Log("syncDataEnd : diamondNum : {0} , levelNum : {1} , noads : {2}", diamond, level, noads);
    // A negative amount becomes 0, so a sync can never take diamonds away; only a noads of exactly
    // 1 counts.
    return {diamond > 0 ? diamond : 0, noads == 1};
}

}  // namespace

ZRKSdkHelper& ZRKSdkHelper::Inst() {
    if (mInstance) return *mInstance;
    // The main object's node is preferred; without one, a node with the receiver name is looked up
    // in the scene and created if absent.
    platform::Node* node = ZRKMain::Inst() ? ZRKMain::Inst()->GetNode() : nullptr;
    if (!node) {
        platform::Node* scene = platform::Engine::Get().Scene();
        node = scene->FindDeep(RECEIVER_NODE_NAME);
        if (!node) node = scene->AddChild(RECEIVER_NODE_NAME);
    }
    // Assigned before BeforeInit runs, so a call to Inst() from there would find this component
    // instead of adding a second.
    mInstance = ZRKAddComponent<ZRKSdkHelper>(node);
    mInstance->BeforeInit();
    return *mInstance;
}

ZRKSdkHelper::~ZRKSdkHelper() {
    // Another component of this type may be destroyed without unregistering the current one.
    if (mInstance == this) mInstance = nullptr;
}

void ZRKSdkHelper::BeforeInit() {
    // The source stays registered after the helper is gone, hence the check that gives an empty
    // version then.
    StatsDataApp::SetVersionSource([] { return mInstance ? mInstance->GetVersionStr() : std::string(); });
    SetPlugin(std::make_unique<DesktopPlugin>());
    mReminders = std::make_unique<platform::DesktopReminderDevice>(platform::Engine::Get().PersistentDataPath());
    // The key listener is not removed from the engine's list. It holds only a weak pointer to the
    // flag, so it does nothing once the helper, the flag's owner, is destroyed. Several presses
    // between two OnActivate calls count as one.
    auto backPressed = std::make_shared<bool>(false);
    mBackPressed = backPressed;
    platform::Engine::Get().Input().onKey.push_back(
        [weak = std::weak_ptr<bool>(backPressed)](const platform::KeyEvent& e) {
            if (auto flag = weak.lock(); flag && e.down && e.key == platform::KeyEvent::Key::Back) *flag = true;
        });
}

void ZRKSdkHelper::SetPlugin(std::unique_ptr<Plugin> plugin) {
    // The assignment destroys the previous plug-in, and the handles keep bare pointers to it, so
    // both must be rebuilt below. The new plug-in must not be null.
    mPlugin = std::move(plugin);
    // Messages are addressed by node name, so the plug-in must learn the name of the node this
    // component sits on.
    mPlugin->SetReceiver(GetNode()->Name());
    mAndroidComm = PluginClass(mPlugin.get(), COMM_CLASS);
    mAndroidHelper = PluginClass(mPlugin.get(), HELPER_CLASS);
}

platform::Task ZRKSdkHelper::OnInit() {
    // This stored flag opens TrySendFBStandardEvent, which sends nothing while it is unset.
    if (StatsData::shared().IsAppInstall()) ZRKDefSyncData::shared().setBoolDataByKey(strNeedSendFBEventKey, true);
    saveAllAppCfgToPlatform();
    // The country becomes part of the channel name: an answer of "US" gives "GooglePlay_US".
    std::string channel = "GooglePlay_" + CallText(mAndroidComm, "getCountryIso");
    PluginClass(mPlugin.get(), ANALYTICS_CLASS)
        .CallStatic("init", {GetAppCfg("ZRKUmengAndroidKey", DEFAULT_ANALYTICS_KEY), channel});
    co_return;
}

// The default stands in for a missing table or a missing name; a name stored with an empty value
// returns that empty value.
std::string ZRKSdkHelper::GetAppCfg(const std::string& name, const std::string& defVal) const {
    if (!mAppCfg) return defVal;
    auto it = mAppCfg->find(name);
    return it == mAppCfg->end() ? defVal : it->second;
}

void ZRKSdkHelper::saveAllAppCfgToPlatform() {
    if (!mAppCfg) return;
    PluginClass init(mPlugin.get(), INIT_CLASS);
    for (const auto& [key, value] : *mAppCfg) init.CallStatic("saveSingleCfgToIOS", {key, value});
}

void ZRKSdkHelper::OnActivate() {
    // Due reminders show while the game runs; a few seconds late is on time for a reminder.
    float now = platform::Engine::Get().GetClock().RealtimeSinceStartup();
    // The next check is counted from this one, so a long pause leads to one delivery, not a series
    // of them. After a check at 12.0 the next comes on the first call at 17.0 or later.
    if (now >= mReminderCheckTime) {
        mReminderCheckTime = now + REMINDER_CHECK_SECONDS;
        mReminders->Deliver(ZRKHelper::Time());
    }
    if (!*mBackPressed) return;
    *mBackPressed = false;
    // The flag is already cleared here, so a press recorded while the listeners run is kept for
    // the next call.
    if (ZRKEvent::BackPressed().HasListeners())
        ZRKEvent::BackPressed().Invoke();
    else
        ZRKTools::LogWarning("back key: nothing in the game answers it");
}

std::string ZRKSdkHelper::CallText(const PluginClass& cls, const std::string& method, const platform::Args& args) {
    return platform::ValueToString(cls.CallStatic(method, args));
}

void ZRKSdkHelper::NewNotification(int64_t delay, const std::string& message, bool repeatWeekly) {
    // The device is given an absolute time: a delay of 3600 is due one hour from now.
    mReminders->Schedule({ZRKHelper::Time() + delay, message, repeatWeekly});
}

// ---- calls into the plug-in ----

void ZRKSdkHelper::IapPay(const std::string& produceId) {
    PluginClass(mPlugin.get(), BILLING_CLASS).CallStatic("purchaseItem", {produceId});
}

void ZRKSdkHelper::SyncData() { PluginClass(mPlugin.get(), PARSE_CLASS).CallStatic("syncData"); }

void ZRKSdkHelper::ContactUs() {
    bool hasPaid = ZRKDefSyncData::shared().getFloatDataByKey(ACCUMULATED_RECHARGE_KEY, 0.f) > 0;
    mAndroidComm.CallStatic("mailTo", {std::string(SUPPORT_EMAIL), hasPaid});
}

void ZRKSdkHelper::RateUs() {
    std::string url = GetAppCfg("ZRKGPUrl", "");
    if (!url.empty()) mAndroidComm.CallStatic("urlView", {url});
    ZRKSocialModel::Inst().rateSuccess();
}

std::string ZRKSdkHelper::GetVersionStr() { return CallText(mAndroidComm, "getAppVersionName"); }

float ZRKSdkHelper::GetVersion() {
    float version = 0;
    // The version must be one plain number: "1.2" gives 1.2, but "1.2.3" is not consumed to its
    // end and gives 0.
    return ParseFull(GetVersionStr(), version) ? version : 0.f;
}

std::string ZRKSdkHelper::GetDevToken() { return CallText(mAndroidComm, "getDeviceToken"); }
std::string ZRKSdkHelper::GetDevType() { return CallText(mAndroidComm, "getDeviceType"); }
std::string ZRKSdkHelper::GetExtLibVersion() { return CallText(mAndroidComm, "getExtLibVersion"); }

bool ZRKSdkHelper::IsHomeRecover() {
    // The answer is wrapped as a one-item argument list so that ArgAs can read it as a bool, with
    // false as the fallback.
    return platform::ArgAs<bool>({mAndroidHelper.CallStatic("isHomePress")}, 0, false);
}

void ZRKSdkHelper::ClearHomePressState() { mAndroidHelper.CallStatic("homePress", {false}); }

void ZRKSdkHelper::UmengAdsEvent(const std::string& eventParam) {
    PluginClass(mPlugin.get(), ANALYTICS_CLASS).CallStatic("onEvent", {std::string("AdsEvent"), eventParam});
}

void ZRKSdkHelper::UmengDebugEvent(const std::string& eventParam) {
    PluginClass(mPlugin.get(), ANALYTICS_CLASS).CallStatic("onEvent", {std::string("DebugEvent"), eventParam});
}

// ---- one-time social events ----

bool ZRKSdkHelper::TrySendFBStandardEvent(const std::string& eventName) {
    auto& store = ZRKDefSyncData::shared();
    if (!store.getBoolDataByKey(strNeedSendFBEventKey, false)) return false;
    // Each event name has its own stored key, so one event's state does not affect another's.
    std::string key = ZRKTools::Format(strFBEventKey, eventName);
    if (store.getBoolDataByKey(key, false)) return false;
    // Marked before sending, so a name goes out at most once, even if the send fails. The first
    // call returns true and later ones false.
    store.setBoolDataByKey(key, true);
    FBStandardEvent(eventName);
    return true;
}

// Marks the event as sent without sending it, so a later TrySendFBStandardEvent for this name
// returns false.
void ZRKSdkHelper::DisableFBEvent(const std::string& eventName) {
    auto& store = ZRKDefSyncData::shared();
    std::string key = ZRKTools::Format(strFBEventKey, eventName);
    if (!store.getBoolDataByKey(key, false)) store.setBoolDataByKey(key, true);
}

void ZRKSdkHelper::FBStandardEvent(const std::string& eventName) { ZRKFBHelper::Inst().LogEvent(eventName); }

void ZRKSdkHelper::EventPurchaseFinish() { ZRKFBHelper::Inst().LogEvent("EventPurchaseFinish"); }

// ---- answers of the plug-in ----

void ZRKSdkHelper::OnMessage(const std::string& method, const std::string& text) {
    using Handler = void (ZRKSdkHelper::*)(const std::string&);
    // The keys are the exact method names the plug-in sends. A new message needs an entry here or
    // in the ignored list, or it ends in the warning below.
    static const std::map<std::string, Handler> handlers = {
        {"HandleIAPPaidResult", &ZRKSdkHelper::HandleIAPPaidResult},
        {"SyncDataEnd", &ZRKSdkHelper::SyncDataEnd},
        {"OnFetchRankEnd", &ZRKSdkHelper::OnFetchRankEnd},
        {"HandleAskFriendResult", &ZRKSdkHelper::HandleAskFriendResult},
        {"CheckABTestCallBack", &ZRKSdkHelper::CheckABTestCallBack},
        {"DownloadFileCallBack", &ZRKSdkHelper::DownloadFileCallBack},
        {"VersionUpdateCheckResult", &ZRKSdkHelper::VersionUpdateCheckResult},
    };
    // Known messages the game has no use for; listing them keeps them out of the warning.
    static const char* const ignored[] = {"OnUpdateRankEnd",     "OnQueryMailResult",
                                          "HandleSubscribeInfo", "OnFacebookLogin",
                                          "OnFacebookShare",     "OnEnterBackgroundWithLocalNotification"};
    if (auto it = handlers.find(method); it != handlers.end()) {
        (this->*(it->second))(text);
        return;
    }
    for (const char* name : ignored)
        if (method == name) return;
    ZRKTools::LogWarning("ZRKSdkHelper: unknown plug-in message {0}", method);
}

void ZRKSdkHelper::HandleIAPPaidResult(const std::string& result) {
    size_t bar = result.find('|');
    int code = 0;
    // Exactly one bar and a whole integer after it are required. "gems|1" gives "gems" and 1,
    // while "gems", "a|b|1" and "gems|1x" are logged and dropped without calling onIapResult.
    if (bar == std::string::npos || result.find('|', bar + 1) != std::string::npos ||
        !ParseFull(result.substr(bar + 1), code)) {
        ZRKTools::LogError("split iap result failed, result : {0}", result);
        return;
    }
    std::string produceId = result.substr(0, bar);
    ZRKTools::Log("handle iap result, produceId : {0} , event code : {1}", produceId, code);
    if (onIapResult) onIapResult(produceId, code);
}

void ZRKSdkHelper::SyncDataEnd(const std::string& jsonData) {
    SyncCredit credit = ReadSyncCredit(jsonData);
    int64_t diamond = credit.diamond;
    auto& wallet = ZRKPlayerData::Inst();
    // The wallet holds an int; a credit that would overflow it is not one the game can give.
    // In 64 bits: the balance may be negative (an edited save), and the room then exceeds an int.
    if (diamond > int64_t{INT32_MAX} - wallet.mDiamond) {
        // INT32_MAX is 2147483647, so with 2147483600 held, a credit of 47 fits and one of 48 is
        // refused whole, not trimmed.
        ZRKTools::LogError("sync-data credit {0} refused", diamond);
        diamond = 0;
    }
    if (diamond > 0) {
        wallet.mDiamond += static_cast<int>(diamond);
        wallet.SaveDiamond(wallet.mDiamond);
    }
    // Independent of the diamonds: a refused credit still restores the no-ads purchase.
    if (credit.noAds && onNoAdsRecovered) onNoAdsRecovered();
    // Raised for empty, failed and refused answers too, with 0 diamonds, so listeners learn that
    // the sync has ended.
    ZRKEvent::DataSyncEnd()(0, static_cast<int>(diamond));
}

void ZRKSdkHelper::OnFetchRankEnd(const std::string& jsonData) {
    if (jsonData.empty()) return;
    nlohmann::json data = nlohmann::json::parse(jsonData, nullptr, false);
    if (data.is_discarded() || !data.is_object()) {
        ZRKTools::LogError("parse data of fetchRank failed: {0}", jsonData);
        return;
    }
    auto info = data.find("rankInfo");
    if (info == data.end() || !info->is_array()) return;
    // Parallel lists: the level at an index belongs to the user id at the same index, so both must
    // grow together.
    std::vector<int64_t> idList;
    std::vector<int> rankList;
    for (const auto& entry : *info) {
        int64_t userId = 0;
        int level = 0;
        // The user id may be a number or numeric text, but the level must be a JSON integer. The
        // object check comes first because value() throws on other types.
        if (!entry.is_object() || !JsonWhole(entry.value("userid", nlohmann::json()), userId) ||
            !entry.contains("level") || !entry["level"].is_number_integer()) {
            ZRKTools::LogError("parse data of fetchRank failed: {0}", jsonData);
            // One bad entry drops the whole ranking; listeners never get a partial list.
            return;
        }
        level = entry["level"].get<int>();
        ZRKTools::Log("FetchRankHandle: userId: {0} , level : {1}", userId, level);
        idList.push_back(userId);
        rankList.push_back(level);
    }
    // An empty rankInfo array still raises the event, with two empty lists, whereas a malformed
    // answer raises none.
    ZRKEvent::FetchRankEnd()(idList, rankList);
}

// Compared exactly: "yes" in lower case counts as a refusal here, unlike in
// VersionUpdateCheckResult.
void ZRKSdkHelper::HandleAskFriendResult(const std::string& result) { ZRKEvent::AskFriendEnd()(result == "Yes"); }

void ZRKSdkHelper::CheckABTestCallBack(const std::string& jsonData) {
    // Check and download results share one event and differ by status; the text is passed on
    // unparsed.
    ZRKEvent::UpdateABTestStatus()(ZRKABTestStatus::eCheckEnd, jsonData);
}

void ZRKSdkHelper::DownloadFileCallBack(const std::string& result) {
    ZRKEvent::UpdateABTestStatus()(ZRKABTestStatus::eDownloadEnd, result);
}

void ZRKSdkHelper::VersionUpdateCheckResult(const std::string& result) {
    if (result == "yes" && onVersionCanUpdate) onVersionCanUpdate();
}

// ---- ads ----

void ZRKSdkHelper::PrepareAds() { AdNetworkAdapter::Inst().PreloadIntersitialAds(); }
void ZRKSdkHelper::ShowAds() { AdNetworkAdapter::Inst().ShowIntersitialAd(); }
// Back ads and normal ads share the adapter's interstitial, so both pairs of show and ready
// methods make the same calls.
void ZRKSdkHelper::ShowBackAds() { AdNetworkAdapter::Inst().ShowIntersitialAd(); }
bool ZRKSdkHelper::IsNormalAdsReady() { return AdNetworkAdapter::Inst().IsInterstitialReady(); }
bool ZRKSdkHelper::IsBackAdsReady() { return AdNetworkAdapter::Inst().IsInterstitialReady(); }
bool ZRKSdkHelper::IsRewardVideoReady() { return AdNetworkAdapter::Inst().IsRewardAdsReady(); }
void ZRKSdkHelper::ShowRewardAds() { AdNetworkAdapter::Inst().ShowRewardAd(""); }
void ZRKSdkHelper::ShowBannerAds() { AdNetworkAdapter::Inst().ShowBanner(); }
void ZRKSdkHelper::HideBanner() { AdNetworkAdapter::Inst().HideBanner(); }

// ---- purchases ----

void ZRKSdkHelper::EventPurchaseStart(const std::string& productId, float price, const std::string& curLevel) {
    // The argument order changes here: price and level move ahead of the product id. The event is
    // dropped while the SDK is not initialized.
    ZRKFBHelper::Inst().LogPurchaseStart(price, curLevel, productId);
}

// ---- versions and A/B content ----

void ZRKSdkHelper::CheckABTest(int lastDistributeNo) {
    // Only logs: the plug-in is not called, so callers must not wait for UpdateABTestStatus as a
    // result.
    ZRKTools::Log("CheckABTest: no A/B content service on this device ({0})", lastDistributeNo);
}

void ZRKSdkHelper::DownloadFile(const std::string& fileName, const std::string& saveDir) {
    ZRKTools::Log("DownloadFile: no A/B content service on this device ({0} to {1})", fileName, saveDir);
}

// The call's return value is dropped; the outcome is taken from the VersionUpdateCheckResult
// message.
void ZRKSdkHelper::VersionUpdateCheck() { mAndroidComm.CallStatic("checkVersionUpdate"); }

void ZRKSdkHelper::GotoAppStore() {
    std::string url = GetAppCfg("ZRKGPUrl", "");
    // Without a configured address, nothing is opened.
    if (!url.empty()) mAndroidComm.CallStatic("urlView", {url});
}
