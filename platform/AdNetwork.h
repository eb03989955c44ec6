#pragma once
#include <functional>
#include <string>
#include <vector>

namespace platform {

// The ad network service: it loads and shows full-screen ads, rewarded videos and a banner,
// choosing the underlying sources itself, and reports back through the callbacks (on the
// main thread).
class AdNetwork {
public:
    struct Callbacks {
        std::function<void()> onInterstitialClosed;
        std::function<void()> onBannerLoaded;
        std::function<void()> onRewarded;
        std::function<void(bool)> onRewardedAvailabilityChanged;
        std::function<void()> onRewardedEnded;
        std::function<void(int code, const std::string& description)> onRewardedShowFailed;
    };

    virtual ~AdNetwork() = default;
    virtual void ValidateIntegration() = 0;
    virtual void Init(const std::string& appKey, const std::vector<std::string>& adUnits) = 0;

    virtual bool IsRewardedVideoAvailable() = 0;
    virtual void ShowRewardedVideo(const std::string& placement) = 0;

    virtual bool IsInterstitialReady() = 0;
    virtual void LoadInterstitial() = 0;
    virtual void ShowInterstitial() = 0;

    // A banner along the bottom of the screen: loaded once, then shown and hidden.
    virtual void LoadBanner() = 0;
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;

    Callbacks callbacks;
};

}  // namespace platform
