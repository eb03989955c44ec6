#pragma once
#include "core/ZRKIModule.h"
#include "monetisation/PopAdsType.h"
#include "monetisation/ShowAdsOpportunity.h"
#include "platform/Singleton.h"

// When an interstitial is offered, whether a rewarded video is, and what a watched one pays.
class ZRKAdsManager : public ZRKIModule, public platform::Singleton<ZRKAdsManager> {
public:
    static constexpr int MIN_FLOWERS = 5;
    static constexpr int DRAW_SAMPLES = 1000;

    platform::Task OnInit() override;

    // Whether an interstitial was requested (the network may still have none ready).
    bool TryShowAds(PopAdsType paType, bool isHomeBack);
    void addWaitInterval(int addTime) { mWaitInterval += addTime; }
    float getAdsShowScale(ShowAdsOpportunity sao) const;
    bool isAdsCanAppear(ShowAdsOpportunity sao) const;
    bool TryShowRewardAds();
    void OnWatchRewardVideoSuccess();
    // The bottom banner, for players who see ads and, under the rules, from its first day on.
    void TryShowBannerAds();
    void HideBannerAds();

    int mWaitInterval = 0;
    bool mIsShowBannerAds = false;

private:
    friend class platform::Singleton<ZRKAdsManager>;
    ZRKAdsManager() = default;
};
