/*
 * Loads the ad configuration, assigns the player's interval cohort and rule row, and keeps the ad
 * counters in ZRKDefSyncData. OnInit draws a cohort if none is stored, rolls the daily counters
 * over and then reads the rule row whose flag matches the stored one. CheckDateChange is also
 * registered as new-day work, so the same roll-over serves a start and a date change.
 * ZRKAdsManager reads the results to decide whether an ad may be shown.
 */
#include "monetisation/ZRKAdsModel.h"

#include "bridges/ZRKSdkHelper.h"
#include "core/ZRKHelper.h"
#include "core/ZRKTools.h"
#include "monetisation/AdsCfgParser.h"
#include "monetisation/ZRKAdsManager.h"
#include "monetisation/ZRKRechargeModel.h"
#include "puzzle/ZRKLevelModel.h"
#include "shell/ZRKDateModel.h"
#include "storage/GameConfigHelper.h"
#include "storage/ZRKDefSyncData.h"

namespace {

ZRKDefSyncData& Store() { return ZRKDefSyncData::shared(); }

// Turns a comma-separated cell into numbers by position. A value parsed as negative becomes 0
// rather than being dropped, so 5, -1, 7 gives 5, 0, 7 and later columns keep their index. Empty
// text gives an empty list.
std::vector<int> IntList(const std::string& text) {
    std::vector<int> values;
    if (text.empty()) return values;
    for (const std::string& part : AdsCfgParser::spiltByFlag(text, ',')) {
        int v = AdsCfgParser::parseNumber(part);
        if (v < 0) ZRKTools::LogError("AdsRuleCfg: \"{0}\" in \"{1}\" is not a number; 0 used", part, text);
        values.push_back(std::max(v, 0));
    }
    return values;
}

}  // namespace

platform::Task ZRKAdsModel::OnInit() {
    auto& cfg = GameConfigHelper::Inst();
    mRewardVideoData.NormalMaxCount = cfg.getIntValue("RewardVideoCfg", "NormalMaxCount", 0, 0);
    mRewardVideoData.VipMaxCount = cfg.getIntValue("RewardVideoCfg", "VipMaxCount", 0, 0);
    mRewardVideoData.RewardDiamond = cfg.getIntValue("RewardVideoCfg", "RewardDiamond", 0, 0);
    InitAdsDuration();
    CheckDateChange();
    initNewAdsRuleCfg();
    ZRKDateModel::Inst().SetNewDayWork(NewDayStep::eAds, [] { ZRKAdsModel::Inst().CheckDateChange(); });
    ZRKSdkHelper::Inst().onNoAdsRecovered = [] {
        ZRKAdsModel::Inst().SaveNoAdsState(1);
        ZRKAdsManager::Inst().HideBannerAds();
    };
    co_return;
}

void ZRKAdsModel::InitAdsDuration() {
    auto& cfg = GameConfigHelper::Inst();
    mAdsDurationDataDic.clear();
    std::vector<int> weights, ids;
    for (int i = 0; i < cfg.getListSize("AdsDurationCfg"); ++i) {
        AdsDurationData d{cfg.getIntValue("AdsDurationCfg", "Id", i, 0),
                          cfg.getIntValue("AdsDurationCfg", "Weight", i, 0),
                          cfg.getIntValue("AdsDurationCfg", "Duration", i, 0)};
        // A repeated Id keeps its first row, and skipping the rest keeps weights and ids the same
        // length, which the draw below relies on.
        if (!mAdsDurationDataDic.emplace(d.Id, d).second) {
            ZRKTools::LogError("AdsDurationCfg: cohort {0} is configured twice", d.Id);
            continue;
        }
        weights.push_back(d.Weight);
        ids.push_back(d.Id);
    }
    // Id 0 means that no cohort was drawn yet, so a configured cohort needs another id. With ids 1
    // and 2, a drawn index of 1 stores cohort 2.
    if (ReadAdsDurationId() == 0 && !ids.empty())
        Store().setIntDataByKey(ADS_DURATION_KEY, ids[ZRKHelper::GetRandomByWeight(weights)]);
    auto it = mAdsDurationDataDic.find(ReadAdsDurationId());
    // Points into the map, so the entry must outlive its use. Null makes TryShowAds skip the
    // waiting interval.
    mDurationData = it == mAdsDurationDataDic.end() ? nullptr : &it->second;
    if (!mDurationData) ZRKTools::LogError("ads: cohort {0} is not configured", ReadAdsDurationId());
}

void ZRKAdsModel::initNewAdsRuleCfg() {
    int flag = Store().getIntDataByKey(ADS_RULE_FLAG_KEY, -1);
    // A player without a stored flag gets 1, which turns the rules on; a stored 0 is kept and
    // leaves them off.
    if (flag < 0) {
        flag = 1;
        Store().setIntDataByKey(ADS_RULE_FLAG_KEY, flag);
    }
    mAdsRuleData = AdsRuleData{};
    mAdsRuleData.abTestFlag = flag;
    auto& cfg = GameConfigHelper::Inst();
    for (int i = 0; i < cfg.getListSize("AdsRuleCfg"); ++i) {
        // The loop runs on after a match, so the last of several matching rows wins. Without one,
        // the lists keep their defaults.
        if (cfg.getIntValue("AdsRuleCfg", "abTestFlag", i, 0) != flag) continue;
        auto list = [&](const char* column) { return IntList(cfg.getStrValue("AdsRuleCfg", column, i, "")); };
        mAdsRuleData.appearDay = list("appearDay");
        mAdsRuleData.expectAdsShowNum = list("expectAdsShowNum");
        mAdsRuleData.showScale1 = list("showScale1");
        mAdsRuleData.showScale2 = list("showScale2");
        mAdsRuleData.showScale3 = list("showScale3");
        mAdsRuleData.showScale4 = list("showScale4");
    }
}

bool ZRKAdsModel::CanWatchRewardAds() const {
    if (!ZRKSdkHelper::Inst().IsRewardVideoReady()) return false;
    int max = ZRKRechargeModel::Inst().isVipPlayer() ? mRewardVideoData.VipMaxCount : mRewardVideoData.NormalMaxCount;
    // A limit of 3 allows counts 0 to 2, and a limit of 0 allows none.
    return ReadRewardVideoCount() < max;
}

bool ZRKAdsModel::ReadIsNoAds() const { return Store().getIntDataByKey(NO_ADS_KEY, 0) != 0; }

void ZRKAdsModel::SaveNoAdsState(int state) {
    if (state > 0) ZRKSdkHelper::Inst().UpdateAdsStatus();
    Store().setIntDataByKey(NO_ADS_KEY, state);
}

void ZRKAdsModel::IncAdsRuleTotalTimesToday() { SaveAdsRuleTotalTimesToday(ReadAdsRuleTotalTimesToday() + 1); }
int ZRKAdsModel::ReadAdsRuleTotalTimesToday() const { return Store().getIntDataByKey(TOTAL_TIMES_TODAY_KEY, 0); }
void ZRKAdsModel::SaveAdsRuleTotalTimesToday(int times) { Store().setIntDataByKey(TOTAL_TIMES_TODAY_KEY, times); }
int ZRKAdsModel::ReadAdsRuleTotalTimesLast() const { return Store().getIntDataByKey(TOTAL_TIMES_LAST_KEY, 0); }
void ZRKAdsModel::SaveAdsRuleTotalTimesLast(int times) { Store().setIntDataByKey(TOTAL_TIMES_LAST_KEY, times); }
int ZRKAdsModel::ReadRewardVideoCount() const { return Store().getIntDataByKey(REWARD_VIDEO_COUNT_KEY, 0); }
void ZRKAdsModel::SaveRewardVideoCount(int count) { Store().setIntDataByKey(REWARD_VIDEO_COUNT_KEY, count); }
int ZRKAdsModel::ReadRewardVideoSuccessTime() const {
    return Store().getIntDataByKey(REWARD_VIDEO_SUCCESS_TIME_KEY, 0);
}
void ZRKAdsModel::SaveRewardVideoSuccessTime(int date) { Store().setIntDataByKey(REWARD_VIDEO_SUCCESS_TIME_KEY, date); }
int ZRKAdsModel::ReadAdsDurationId() const { return Store().getIntDataByKey(ADS_DURATION_KEY, 0); }

void ZRKAdsModel::SaveAdsDurationId(int id) {
    Store().setIntDataByKey(ADS_DURATION_KEY, id);
    auto it = mAdsDurationDataDic.find(id);
    mDurationData = it == mAdsDurationDataDic.end() ? nullptr : &it->second;
}

int ZRKAdsModel::ReadLastCalcTotalTimesDate() const {
    // Players from before the ads had a key of their own carry their date over once.
    if (!Store().hasDataKey(LAST_CALC_TOTAL_TIMES_DATE_KEY))
        return Store().getIntDataByKey(ZRKLevelModel::LAST_CALC_TOTAL_TIMES_DATE_KEY, 0);
    return Store().getIntDataByKey(LAST_CALC_TOTAL_TIMES_DATE_KEY, 0);
}

void ZRKAdsModel::SaveLastCalcTotalTimesDate(int date) {
    Store().setIntDataByKey(LAST_CALC_TOTAL_TIMES_DATE_KEY, date);
}

// Dates compare as growing integers, so a clock set back changes nothing until the stored date is
// passed.
void ZRKAdsModel::CheckDateChange() {
    int today = ZRKHelper::getCurDateValue();
    if (ReadLastCalcTotalTimesDate() < today) {
        SaveLastCalcTotalTimesDate(today);
        // Today's count is copied before it is cleared: 12 today becomes 12 for the last day and 0
        // for today. After days without play, the last day is the last one counted, not yesterday.
        SaveAdsRuleTotalTimesLast(ReadAdsRuleTotalTimesToday());
        SaveAdsRuleTotalTimesToday(0);
    }
    if (ReadRewardVideoSuccessTime() < today) {
        SaveRewardVideoSuccessTime(today);
        SaveRewardVideoCount(0);
    }
}
