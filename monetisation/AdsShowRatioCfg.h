#pragma once
#include <string>
#include <vector>

// The show ratios of one ad category, in the engine's stored settings. An ad that was
// playing when the game ended counts as a crash of its batch, which is then not shown again
// that day.
class AdsShowRatioCfg {
public:
    static constexpr int REDUCE_RATIO = 100;
    static constexpr int INVALID_ADS_TYPE = -1;
    static constexpr float PLAY_MARK_SECONDS = 60.f;

    std::vector<int> m_showRatioList;
    std::vector<std::vector<int>> m_adsBatchList;
    std::string m_cfgName;
    int m_adsTypeNum = 0;
    int m_timerIdx = 0;

    void initRatioList();
    void handleNewDate();
    void checkAdsCrash();
    void setPlayAdsType(int adsType);
    void saveRatioData();
    bool isSaveDateToday();
    void handleTodayCrashAdsInfo(bool isReadOper, int idx);

    std::string TodayAdsKey() const { return m_cfgName + "_todayAds"; }
    std::string LastAdsKey() const { return m_cfgName + "_lastAds"; }
};
