/*
 * Drives a replaceable SocialSdk from start-up to the stored install data. OnInit starts the SDK,
 * whose completion callback activates the app and then asks for the deferred link. The answer goes
 * through HandleResult, which stores the URL, to ParseDeepLink, which stores the ad source. A
 * start that throws is logged and goes no further.
 */
#include "bridges/ZRKFBHelper.h"

#include <exception>

#include "bridges/DesktopSocialSdk.h"
#include "core/ZRKTools.h"
#include "storage/ZRKDefSyncData.h"

ZRKFBHelper::ZRKFBHelper() : mSdk(std::make_unique<DesktopSocialSdk>()) {}

platform::Task ZRKFBHelper::OnInit() {
    Init();
    co_return;
}

void ZRKFBHelper::Init() {
    if (mSdk->IsInitialized()) return;
    ZRKTools::Log("FackBook SDK Init Start !");
    try {
        // The callback holds a bare this, so the helper must still exist when the SDK calls it.
        mSdk->Init([this] { OnInitComplete(); }, [](bool) {});
    } catch (const std::exception& e) {
        ZRKTools::LogError("FackBook SDK Init error ! --->{0}", e.what());
    }
}

void ZRKFBHelper::OnInitComplete() {
    mSdk->ActivateApp();
    ZRKTools::Log("FackBook SDK Inited !");
    SetdeepLinkHandle();
}

void ZRKFBHelper::LogPurchaseStart(float money, const std::string& level, const std::string& productId) {
    if (!mSdk->IsInitialized()) return;
    mSdk->LogAppEvent("fb_mobile_initiated_checkout", money,
                      {{"fb_content_id", productId}, {"fb_content_type", level}, {"fb_currency", "USD"}});
}

void ZRKFBHelper::LogEvent(const std::string& eventName, const SocialSdk::Params& paramDic) {
    mSdk->LogAppEvent(eventName, std::nullopt, paramDic);
}

void ZRKFBHelper::SetdeepLinkHandle() {
    // A stored link ends the asking; failed, cancelled or empty answers store nothing, so a later
    // start asks again.
    if (!ZRKDefSyncData::shared().getStrDataByKey(GAME_DEEP_LINK_KEY, "").empty()) return;
    mSdk->FetchDeferredAppLinkData([this](const SocialSdk::AppLinkResult& ret) { HandleResult(ret); });
}

void ZRKFBHelper::HandleResult(const SocialSdk::AppLinkResult& ret) {
    if (!ret.hasResult) {
        ZRKTools::Log("deep link ret 111");
        return;
    }
    if (!ret.error.empty()) {
        ZRKTools::Log("deep link ret 222");
        return;
    }
    if (ret.cancelled) {
        ZRKTools::Log("deep link ret 333");
        return;
    }
    if (ret.targetUrl.empty()) return;
    ZRKDefSyncData::shared().setStrDataByKey(GAME_DEEP_LINK_KEY, ret.targetUrl);
    ZRKTools::Log("deep link ret , {0}", ret.targetUrl);
    ParseDeepLink(ret.targetUrl);
}

void ZRKFBHelper::ParseDeepLink(const std::string& url) {
    const size_t eq = url.find('=');
    // Exactly one '=' is accepted: "x?ad=net" gives the key "x?ad" and the source "net", while
    // "x?ad=net&b=1" is dropped.
    if (eq == std::string::npos || url.find('=', eq + 1) != std::string::npos) return;
    const std::string key = url.substr(0, eq);
    if (key.find("ad") == std::string::npos) return;
    const std::string source = url.substr(eq + 1);
    ZRKTools::Log("deep link ret adsrc : {0}", source);
    ZRKDefSyncData::shared().setStrDataByKey(AD_SOURCE_KEY, source);
}
