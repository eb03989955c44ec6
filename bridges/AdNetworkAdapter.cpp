/*
 * Passes the game's ad requests to the installed network and its events back through the two
 * public hooks. OnInit starts the network, attaches the callbacks and asks for a first
 * interstitial, and each close asks for the next. Callbacks are attached only there, so a network
 * has to be installed before OnInit for its events to arrive.
 */
#include "bridges/AdNetworkAdapter.h"

#include "bridges/ZRKSdkHelper.h"
#include "core/ZRKTools.h"
#include "platform/DesktopAdNetwork.h"

AdNetworkAdapter::AdNetworkAdapter() : mNetwork(std::make_unique<platform::DesktopAdNetwork>()) {}

void AdNetworkAdapter::SetNetwork(std::unique_ptr<platform::AdNetwork> network) {
    mNetwork = std::move(network);
    // The flag described the previous network's banner; the new one has loaded none yet.
    mIsBannerLoaded = false;
}

platform::Task AdNetworkAdapter::OnInit() {
    mNetwork->ValidateIntegration();
    mNetwork->Init(APPKEY, {"rewardedvideo", "interstitial", "banner"});
    RegisterCallbacks();
    mNetwork->LoadInterstitial();
    co_return;
}

void AdNetworkAdapter::RegisterCallbacks() {
    auto& cb = mNetwork->callbacks;
    cb.onRewardedAvailabilityChanged = [this](bool available) {
        ZRKTools::Log("rewarded video availability changed: {0}", available);
        // Both hooks are optional, so an unset one is skipped. The new availability is not passed
        // on; a listener asks IsRewardAdsReady.
        if (onRewardAvailabilityChanged) onRewardAvailabilityChanged();
    };
    cb.onRewardedEnded = [] { ZRKTools::Log("rewarded video ended"); };
    cb.onRewardedShowFailed = [](int code, const std::string& description) {
        ZRKTools::Log("rewarded video failed to show: {0} {1}", code, description);
    };
    cb.onRewarded = [this] {
        ZRKTools::Log("激励视频播放成功");
        if (onRewarded) onRewarded();
    };
    cb.onInterstitialClosed = [this] {
        ZRKTools::Log("interstitial closed");
        mNetwork->LoadInterstitial();
    };
    cb.onBannerLoaded = [this] { mIsBannerLoaded = true; };
}

bool AdNetworkAdapter::IsRewardAdsReady() { return mNetwork->IsRewardedVideoAvailable(); }

void AdNetworkAdapter::ShowRewardAd(const std::string& tag) {
    if (!IsRewardAdsReady()) {
        // A request that finds no ad ready is still counted, under its own event name.
        ZRKSdkHelper::Inst().UmengAdsEvent("reward ads not show");
        return;
    }
    mNetwork->ShowRewardedVideo(tag);
    ZRKSdkHelper::Inst().UmengAdsEvent("reward ads show");
}

bool AdNetworkAdapter::IsInterstitialReady() { return mNetwork->IsInterstitialReady(); }

void AdNetworkAdapter::ShowIntersitialAd() {
    if (!IsInterstitialReady()) {
        ZRKSdkHelper::Inst().UmengAdsEvent("inter ads not show");
        return;
    }
    mNetwork->ShowInterstitial();
    ZRKSdkHelper::Inst().UmengAdsEvent("inter ads show");
}

void AdNetworkAdapter::PreloadIntersitialAds() { mNetwork->LoadInterstitial(); }

void AdNetworkAdapter::ShowBanner() {
    // The flag is set by onBannerLoaded, which displays nothing itself. DisplayBanner is therefore
    // reached only by a ShowBanner call made after loading has finished.
    if (mIsBannerLoaded)
        mNetwork->DisplayBanner();
    else
        mNetwork->LoadBanner();
}

void AdNetworkAdapter::HideBanner() { mNetwork->HideBanner(); }
