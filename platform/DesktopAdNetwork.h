#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/AdNetwork.h"
#include "platform/Overlay.h"

namespace platform {

// The ad network of the desktop: house ads drawn in the window. An interstitial is a card
// over the whole screen whose close button appears after a delay; a rewarded video is a
// countdown card that rewards when it runs out, not when it is closed early; the banner is
// a strip along the bottom. How often ads fill, how long they take to load and how often
// they fail come from AdNetwork.json: the data folder's, or the persistent folder's when
// there is one (so a player or a test can change them).
class DesktopAdNetwork : public AdNetwork {
public:
    static constexpr const char* CONFIG_FILE = "AdNetwork.json";
    static constexpr const char* INTERSTITIAL_NODE = "DesktopInterstitial";
    static constexpr const char* REWARDED_NODE = "DesktopRewardedVideo";
    static constexpr const char* BANNER_NODE = "DesktopBanner";
    static constexpr int SHOW_FAILED_CODE = 509;

    struct Config {
        float fillRate = 1.f;     // share of loads that get an ad, 0..1
        float loadSeconds = 1.f;  // from a load request to its answer
        float failRate = 0.f;     // share of shows that fail, 0..1
        float closeDelaySeconds = 3.f;
        float rewardedSeconds = 5.f;
        std::vector<std::string> interstitials{"Device/HouseAdShop"};
    };
    static Config ReadConfig();

    DesktopAdNetwork();
    ~DesktopAdNetwork() override;

    void ValidateIntegration() override;
    void Init(const std::string& appKey, const std::vector<std::string>& adUnits) override;
    bool IsRewardedVideoAvailable() override { return mRewarded.ready; }
    void ShowRewardedVideo(const std::string& placement) override;
    bool IsInterstitialReady() override { return mInterstitial.ready; }
    void LoadInterstitial() override;
    void ShowInterstitial() override;
    void LoadBanner() override;
    void DisplayBanner() override;
    void HideBanner() override;

private:
    struct Load {
        bool pending = false;
        bool ready = false;
        float answerAt = 0;
    };
    void Start(Load& load);
    // Whether the load was answered in this frame with an ad.
    bool Answered(Load& load, float now);
    bool ShowFails();
    void Tick();
    void CloseInterstitial();
    void EndRewarded(bool rewarded);

    Config mConfig;
    bool mInitialised = false;
    bool mBannerWanted = false;
    int mFrameCallback = 0;
    Load mInterstitial, mRewarded, mBanner;
    std::unique_ptr<Overlay> mInterstitialCard, mRewardedCard, mBannerStrip;
    float mCloseShowsAt = 0, mRewardAt = 0;
};

}  // namespace platform
