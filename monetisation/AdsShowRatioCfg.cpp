/*
 * Keeps one show ratio per ad batch and drops a batch to zero for the day when its ad was still
 * marked as playing at the last exit. setPlayAdsType stores the mark, and the next initRatioList
 * finds it through checkAdsCrash. Crashes are kept as a text that starts with the date and
 * continues with batch indexes. The name, batch list and type count must be set before
 * initRatioList, which builds its keys and sizes from them.
 */
#include "monetisation/AdsShowRatioCfg.h"

#include "core/ZRKHelper.h"
#include "core/ZRKTimer.h"
#include "core/ZRKTools.h"
#include "monetisation/AdsCfgParser.h"
#include "platform/StoredSettings.h"

namespace {

platform::StoredSettings& Settings() { return platform::StoredSettings::Inst(); }

std::string Join(const std::vector<int>& values) {
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) out += (i ? "," : "") + std::to_string(values[i]);
    return out;
}

std::string Today() { return std::to_string(ZRKHelper::getCurDateValue()); }

}  // namespace

void AdsShowRatioCfg::initRatioList() {
    auto& s = Settings();
    ZRKTools::Log("===={0}: '{1}', {2}: '{3}', {4}: '{5}'", LastAdsKey(), s.GetInt(LastAdsKey(), INVALID_ADS_TYPE),
                  m_cfgName, s.HasKey(m_cfgName) ? s.GetString(m_cfgName) : "[use for default]", TodayAdsKey(),
                  s.HasKey(TodayAdsKey()) ? s.GetString(TodayAdsKey()) : "[none]");
    std::vector<int> defaults(static_cast<size_t>(m_adsTypeNum), REDUCE_RATIO);
    std::vector<int> stored;
    // Stored ratios are used only if the crash record starts with today's date, every part parses
    // and the count fits. A day without a crash has no such record, so it begins from 100 for each
    // type.
    if (isSaveDateToday() && AdsCfgParser::checkAndParse(s.GetString(m_cfgName), stored) &&
        static_cast<int>(stored.size()) == m_adsTypeNum) {
        m_showRatioList = stored;
        handleTodayCrashAdsInfo(true, -1);
    } else {
        m_showRatioList = defaults;
        s.SetString(TodayAdsKey(), "");
        saveRatioData();
    }
    // Runs last because it changes entries of the ratio list just built.
    checkAdsCrash();
}

void AdsShowRatioCfg::handleNewDate() {
    m_showRatioList.clear();
    initRatioList();
}

bool AdsShowRatioCfg::isSaveDateToday() {
    // Element 0 exists even when no record is stored, since the split returns at least one part.
    return AdsCfgParser::spiltByFlag(Settings().GetString(TodayAdsKey()), ',')[0] == Today();
}

void AdsShowRatioCfg::handleTodayCrashAdsInfo(bool isReadOper, int idx) {
    auto& s = Settings();
    if (isReadOper) {
        if (!isSaveDateToday()) {
            s.SetString(TodayAdsKey(), "");
            return;
        }
        auto parts = AdsCfgParser::spiltByFlag(s.GetString(TodayAdsKey()), ',');
        // Part 0 is the date. A record of the date followed by ",0,2" sets ratios 0 and 2 to zero.
        for (size_t i = 1; i < parts.size(); ++i) {
            int crashed = AdsCfgParser::parseNumber(parts[i]);
            if (crashed >= 0 && crashed < static_cast<int>(m_showRatioList.size())) m_showRatioList[crashed] = 0;
        }
        return;
    }
    // A first crash today starts a new record, replacing one from an earlier day; later ones are
    // appended.
    std::string record = isSaveDateToday() ? s.GetString(TodayAdsKey()) + "," + std::to_string(idx)
                                           : Today() + "," + std::to_string(idx);
    s.SetString(TodayAdsKey(), record);
    if (idx >= 0 && idx < static_cast<int>(m_showRatioList.size())) m_showRatioList[idx] = 0;
}

void AdsShowRatioCfg::checkAdsCrash() {
    auto& s = Settings();
    int lastAds = s.GetInt(LastAdsKey(), INVALID_ADS_TYPE);
    if (m_cfgName.empty() || m_adsBatchList.empty() || lastAds == INVALID_ADS_TYPE) return;
    for (size_t i = 0; i < m_adsBatchList.size(); ++i) {
        const auto& batch = m_adsBatchList[i];
        if (std::find(batch.begin(), batch.end(), lastAds) == batch.end()) continue;
        if (i >= m_showRatioList.size() || m_showRatioList[i] <= 0) return;
        // The mark is cleared so that the same crash is not counted again at the next start.
        s.SetInt(LastAdsKey(), INVALID_ADS_TYPE);
        // 100 becomes 1, which is what gets saved; the call below then sets the ratio in memory to
        // 0. After a restart on the same day the record turns the saved 1 into 0 again.
        m_showRatioList[i] /= REDUCE_RATIO;
        saveRatioData();
        handleTodayCrashAdsInfo(false, static_cast<int>(i));
        return;
    }
}

void AdsShowRatioCfg::setPlayAdsType(int adsType) {
    if (m_cfgName.empty()) return;
    Settings().SetInt(LastAdsKey(), adsType);
    // The previous ad's timer has to go first, or it would clear the mark of the new ad too early.
    ZRKTimer::Inst().Delete(m_timerIdx);
    m_timerIdx = 0;
    if (adsType == INVALID_ADS_TYPE) return;
    // An ad still marked after a minute of play did not take the game down with it.
    m_timerIdx = ZRKTimer::Inst().Register(PLAY_MARK_SECONDS, [this](const platform::Args&) {
        // Forgets the index before the nested call, so that call does not delete the timer that is
        // just firing. The callback holds this object, which must outlive the timer.
        m_timerIdx = 0;
        setPlayAdsType(INVALID_ADS_TYPE);
        return true;
    });
}

void AdsShowRatioCfg::saveRatioData() { Settings().SetString(m_cfgName, Join(m_showRatioList)); }
