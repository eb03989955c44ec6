#pragma once
#include <string>
#include <vector>

#include "monetisation/AdsCfgParser.h"
#include "monetisation/AdsShowRatioCfg.h"

// The source weights of one ad category: batches of sources with a weight each, turned into
// a randomised source order where heavier batches tend to come first.
class AdsWeightHelper {
public:
    virtual ~AdsWeightHelper() = default;

    bool tryNewAdsOrder(const std::string& listStr);
    std::string getValidAdsOrder() const;
    void refreshAdsOrder();
    bool genAdsList(std::vector<int>& adsList, const std::vector<int>& weightList,
                    const std::vector<std::vector<int>>& adsBatch, bool& isAllZeroWeight) const;
    static void getWeightOrder(const std::vector<int>& weightList, std::vector<int>& weightOrder);
    const std::vector<int>& getAdsList() const { return m_adsList; }
    std::string getStringAdsList() const;
    AdsShowRatioCfg& ShowRatio() { return m_showRatio; }

    std::vector<int> m_defWeight;
    std::vector<int> m_weightList;
    std::vector<std::vector<int>> m_adsBatch;
    std::vector<int> m_adsList;
    std::string m_localCfgName;
    std::string m_onlineCfgName;
    std::string m_tempOnlineCfg;
    bool m_showRatioEnable = false;
    AdsCfgParser m_cfgParser;

protected:
    // Run by each category's constructor.
    void init();
    virtual void configInit() = 0;
    virtual void adsBatchInit() = 0;
    // The stored-setting key of this category's show ratios.
    std::string m_showRatioKey;

private:
    AdsShowRatioCfg m_showRatio;
};
