/*
 * Configures one ad category whose single batch, source 0, carries the weight 100.
 */
#pragma once
#include "monetisation/AdsWeightHelper.h"
#include "platform/Singleton.h"

// The source weights of the banner.
class BannerAdsHelper : public AdsWeightHelper, public platform::Singleton<BannerAdsHelper> {
protected:
    void configInit() override {
        m_localCfgName = "AHBannerAdsWeightList";
        m_onlineCfgName = "BannerAdsWeight";
        m_tempOnlineCfg = "100";
        m_showRatioKey = "BannerAdsShowRatioCfg";
    }
    void adsBatchInit() override {
        m_adsBatch = {{0}};
        // Holds one weight per batch, so a second batch above needs a second weight here.
        m_defWeight = {100};
    }

private:
    friend class platform::Singleton<BannerAdsHelper>;
    BannerAdsHelper() { init(); }
};
