#pragma once
#include <functional>
#include <memory>
#include <string>

#include "core/ZRKIModule.h"
#include "platform/AdNetwork.h"
#include "platform/Singleton.h"

// The game's adapter to the ad network, which mediates the ad sources itself. The bridge
// forwards every ad request here; the network's reward comes back through onRewarded.
class AdNetworkAdapter : public ZRKIModule, public platform::Singleton<AdNetworkAdapter> {
public:
    static constexpr const char* APPKEY = "c0f1a2b3";

    platform::Task OnInit() override;

    // Replaces the network (tests install one of their own); the desktop one by default.
    void SetNetwork(std::unique_ptr<platform::AdNetwork> network);
    platform::AdNetwork& Network() { return *mNetwork; }

    bool IsRewardAdsReady();
    void ShowRewardAd(const std::string& tag);
    bool IsInterstitialReady();
    void ShowIntersitialAd();
    void PreloadIntersitialAds();
    void ShowBanner();
    void HideBanner();

    std::function<void()> onRewarded;
    std::function<void()> onRewardAvailabilityChanged;
    bool mIsBannerLoaded = false;

private:
    friend class platform::Singleton<AdNetworkAdapter>;
    AdNetworkAdapter();
    void RegisterCallbacks();

    std::unique_ptr<platform::AdNetwork> mNetwork;
};
