/*
 * Configures one ad category that has a single batch, source 0 with weight 50.
 */
#pragma once
#include "monetisation/AdsWeightHelper.h"
#include "platform/Singleton.h"

// The source weights of interstitials on backing out.
class BackAdsHelper : public AdsWeightHelper, public platform::Singleton<BackAdsHelper> {
protected:
    void configInit() override {
        m_localCfgName = "BackAdsWeightList";
        m_onlineCfgName = "BackAdsWeight";
        m_tempOnlineCfg = "50";
        m_showRatioKey = "BackAdsShowRatioCfg";
    }
    void adsBatchInit() override {
        m_adsBatch = {{0}};
        m_defWeight = {50};
    }

private:
    friend class platform::Singleton<BackAdsHelper>;
    // init() is called here, since a virtual call from the base constructor would not reach these
    // overrides.
    BackAdsHelper() { init(); }
};
