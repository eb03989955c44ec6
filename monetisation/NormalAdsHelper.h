/*
 * Configures one ad category with six weighted batches covering sources 0 to 6.
 */
#pragma once
#include "monetisation/AdsWeightHelper.h"
#include "platform/Singleton.h"

// The source weights of interstitial ads.
class NormalAdsHelper : public AdsWeightHelper, public platform::Singleton<NormalAdsHelper> {
protected:
    void configInit() override {
        m_localCfgName = "AHValidAdsWeightList";
        m_onlineCfgName = "AdsWeight2";
        m_tempOnlineCfg = "50,100,1000,50,300,200";
        m_showRatioKey = "AdsShowRatioCfg";
    }
    void adsBatchInit() override {
        m_adsBatch = {{0}, {1}, {3, 4}, {5}, {2}, {6}};
        // Weights pair with batches by position, not by source number: 1000 belongs to {3, 4} and
        // 300 to source 2.
        m_defWeight = {50, 100, 1000, 50, 300, 200};
    }

private:
    friend class platform::Singleton<NormalAdsHelper>;
    NormalAdsHelper() { init(); }
};
