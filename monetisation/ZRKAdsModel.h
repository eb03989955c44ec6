#pragma once
#include <map>

#include "core/ZRKIModule.h"
#include "monetisation/AdsDurationData.h"
#include "monetisation/AdsRuleData.h"
#include "monetisation/RewardVideoData.h"
#include "platform/Singleton.h"

// The ad configuration and this player's ad counters: interval cohort, rule row, today's and
// the last day's ad opportunities, today's rewarded videos and the no-ads purchase.
class ZRKAdsModel : public ZRKIModule, public platform::Singleton<ZRKAdsModel> {
public:
    static constexpr const char* ADS_DURATION_KEY = "ads_duration";
    static constexpr const char* ADS_RULE_FLAG_KEY = "AdsRuleFlag";
    // The opportunity counters' roll-over date. It once shared the level counters' key, so
    // whichever model rolled over first kept the other from ever doing so.
    static constexpr const char* LAST_CALC_TOTAL_TIMES_DATE_KEY = "AdsLastCalcTotalTimesDate";
    static constexpr const char* TOTAL_TIMES_TODAY_KEY = "AdsRuleTotalTimesToday";
    static constexpr const char* TOTAL_TIMES_LAST_KEY = "AdsRuleTotalTimesLast";
    static constexpr const char* REWARD_VIDEO_SUCCESS_TIME_KEY = "WatchRewardVideoSuccessTime";
    static constexpr const char* REWARD_VIDEO_COUNT_KEY = "RewardVideoCount";
    static constexpr const char* NO_ADS_KEY = "NoAdsKey";

    platform::Task OnInit() override;
    void OnUnInit() override { mAdsDurationDataDic.clear(); }

    const AdsDurationData* GetAdsDuration() const { return mDurationData; }
    const RewardVideoData& GetRewardData() const { return mRewardVideoData; }
    const AdsRuleData& GetAdsRuleData() const { return mAdsRuleData; }
    bool IsUseAdsRule() const { return mAdsRuleData.abTestFlag > 0; }
    bool CanWatchRewardAds() const;

    bool ReadIsNoAds() const;
    void SaveNoAdsState(int state);
    void IncAdsRuleTotalTimesToday();
    int ReadAdsRuleTotalTimesToday() const;
    void SaveAdsRuleTotalTimesToday(int times);
    int ReadAdsRuleTotalTimesLast() const;
    void SaveAdsRuleTotalTimesLast(int times);
    int ReadRewardVideoCount() const;
    void SaveRewardVideoCount(int count);
    int ReadRewardVideoSuccessTime() const;
    void SaveRewardVideoSuccessTime(int date);
    int ReadAdsDurationId() const;
    // Also makes that cohort the current one.
    void SaveAdsDurationId(int id);
    int ReadLastCalcTotalTimesDate() const;
    void SaveLastCalcTotalTimesDate(int date);

    void CheckDateChange();

private:
    friend class platform::Singleton<ZRKAdsModel>;
    ZRKAdsModel() = default;
    void InitAdsDuration();
    void initNewAdsRuleCfg();

    RewardVideoData mRewardVideoData;
    AdsRuleData mAdsRuleData;
    std::map<int, AdsDurationData> mAdsDurationDataDic;
    const AdsDurationData* mDurationData = nullptr;
};
