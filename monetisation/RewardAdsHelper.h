/*
 * Configures one ad category with three batches of one source each.
 */
#pragma once
#include "monetisation/AdsWeightHelper.h"
#include "platform/Singleton.h"

// The source weights of rewarded videos.
class RewardAdsHelper : public AdsWeightHelper, public platform::Singleton<RewardAdsHelper> {
protected:
    void configInit() override {
        m_localCfgName = "AHRewardAdsWeightList";
        m_onlineCfgName = "RewardAdsWeight";
        m_tempOnlineCfg = "50,200,500";
        m_showRatioKey = "RewardAdsShowRatioCfg";
    }
    void adsBatchInit() override {
        m_adsBatch = {{0}, {1}, {2}};
        // Source 2 has the largest weight, 500 of 750, so it tends to come first although it
        // stands last.
        m_defWeight = {50, 200, 500};
    }

private:
    friend class platform::Singleton<RewardAdsHelper>;
    RewardAdsHelper() { init(); }
};
