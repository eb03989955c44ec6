/*
 * Turns a string of weights into an order of ads, one weight per batch. init settles the weights,
 * from the online string or the defaults, and hands the batches to the show ratios.
 * refreshAdsOrder then draws batches at random by weight and joins their ads into m_adsList, so
 * each refresh may give another order.
 */
#include "monetisation/AdsWeightHelper.h"

#include "core/ZRKHelper.h"
#include "core/ZRKTools.h"
#include "monetisation/ZRKAdsDef.h"
#include "platform/StoredSettings.h"

void AdsWeightHelper::init() {
    configInit();
    adsBatchInit();
    // A wrong count is only logged; a string that parses is still taken as the weights below.
    if (AdsCfgParser::spiltByFlag(m_tempOnlineCfg, ',').size() != m_adsBatch.size())
        ZRKTools::LogError("ZRKAdsHelper : the lenght of {0} is wrong\nPlease double check", m_onlineCfgName);
    m_showRatioEnable = true;
    if (!tryNewAdsOrder(m_tempOnlineCfg)) m_weightList = m_defWeight;
    m_showRatio.m_cfgName = m_showRatioKey;
    m_showRatio.m_adsTypeNum = static_cast<int>(m_defWeight.size());
    m_showRatio.m_adsBatchList = m_adsBatch;
    m_showRatio.initRatioList();
}

bool AdsWeightHelper::tryNewAdsOrder(const std::string& listStr) {
    // On failure m_weightList is untouched and nothing is stored, so the last valid string stays
    // in the settings.
    if (!AdsCfgParser::checkAndParse(listStr, m_weightList)) return false;
    platform::StoredSettings::Inst().SetString(m_localCfgName, listStr);
    return true;
}

std::string AdsWeightHelper::getValidAdsOrder() const {
    auto& settings = platform::StoredSettings::Inst();
    return settings.HasKey(m_localCfgName) ? settings.GetString(m_localCfgName) : "-- init --";
}

void AdsWeightHelper::refreshAdsOrder() {
    m_adsList.clear();
    // Tells a deliberate zero from a failure: if all weights are zero the list stays empty, while
    // a list left empty for another reason gets the default order. It starts false because
    // genAdsList may return before setting it.
    bool allZero = false;
    genAdsList(m_adsList, m_weightList, m_adsBatch, allZero);
    if (!allZero && m_adsList.empty())
        m_adsList.assign(ZRKAdsDef::AHDefAdsOrder.begin(), ZRKAdsDef::AHDefAdsOrder.end());
}

bool AdsWeightHelper::genAdsList(std::vector<int>& adsList, const std::vector<int>& weightList,
                                 const std::vector<std::vector<int>>& adsBatch, bool& isAllZeroWeight) const {
    if (weightList.size() < adsBatch.size()) return false;
    const auto& ratios = m_showRatio.m_showRatioList;
    bool useRatio = m_showRatioEnable && ratios.size() == weightList.size();
    std::vector<int> effective;
    isAllZeroWeight = true;
    for (size_t i = 0; i < weightList.size(); ++i) {
        // The integer division makes the ratio a switch: 100 keeps a weight of 30 as it is, while
        // 1 or 0 turns it into 0 and drops the batch.
        int w = useRatio ? weightList[i] * (ratios[i] / AdsShowRatioCfg::REDUCE_RATIO) : weightList[i];
        effective.push_back(w);
        if (w != 0) isAllZeroWeight = false;
    }
    std::vector<int> order;
    getWeightOrder(effective, order);
    adsList.clear();
    for (int batch : order)
        if (batch >= 0 && batch < static_cast<int>(adsBatch.size()))
            adsList.insert(adsList.end(), adsBatch[batch].begin(), adsBatch[batch].end());
    return true;
}

void AdsWeightHelper::getWeightOrder(const std::vector<int>& weightList, std::vector<int>& weightOrder) {
    std::vector<int> weights = weightList;
    long nonZero = std::count_if(weights.begin(), weights.end(), [](int w) { return w != 0; });
    // Draws without putting back: a chosen weight becomes zero, so each non-zero batch comes up
    // once and heavier ones tend to come first. Weights 50, 0, 50 give 0, 2 or 2, 0, and never 1.
    for (long i = 0; i < nonZero; ++i) {
        int idx = ZRKHelper::GetRandomByWeight(weights);
        weightOrder.push_back(idx);
        weights[static_cast<size_t>(idx)] = 0;
    }
}

std::string AdsWeightHelper::getStringAdsList() const {
    std::string out;
    for (size_t i = 0; i < m_adsList.size(); ++i) out += (i ? "|" : "") + std::to_string(m_adsList[i]);
    return out;
}
