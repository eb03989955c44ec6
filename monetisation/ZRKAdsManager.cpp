/*
 * Gates interstitials, rewarded videos and the banner before handing the request to ZRKSdkHelper.
 * An interstitial must pass the no-ads state, the flower minimum, the waiting interval and, while
 * the rules are on, a random draw whose chance comes from getAdsShowScale. That chance is 0 unless
 * isAdsCanAppear accepts the player's day. Rewards come back through the adapter callback set in
 * OnInit, which updates the counters in ZRKAdsModel and opens the reward screen.
 */
#include "monetisation/ZRKAdsManager.h"

#include <algorithm>
#include <vector>

#include "bridges/AdNetworkAdapter.h"
#include "bridges/ZRKSdkHelper.h"
#include "core/ZRKHelper.h"
#include "core/ZRKTools.h"
#include "monetisation/BackAdsHelper.h"
#include "monetisation/NormalAdsHelper.h"
#include "monetisation/RewardAdsHelper.h"
#include "monetisation/ZRKAdsModel.h"
#include "puzzle/UIRewardType.h"
#include "puzzle/ZRKLevelModel.h"
#include "shell/StatsData.h"
#include "shell/ZRKGameTimeModel.h"
#include "storage/ZRKDefSyncData.h"
#include "ui/ZRKUIManager.h"
#include "ui/ZRKUIMessage.h"

platform::Task ZRKAdsManager::OnInit() {
    auto& store = ZRKDefSyncData::shared();
    store.begin();
    mWaitInterval = 0;
    NormalAdsHelper::Inst();
    BackAdsHelper::Inst();
    RewardAdsHelper::Inst();
    store.commit();
    auto& adapter = AdNetworkAdapter::Inst();
    adapter.onRewarded = [] { ZRKAdsManager::Inst().OnWatchRewardVideoSuccess(); };
    // The level's offer follows the network: a video that loads later still gets its button.
    adapter.onRewardAvailabilityChanged = [] {
        if (ZRKUIManager::Inst().IsOpen("Level")) ZRKUIManager::Inst().CallUIMethod("Level", "UpdateWatchAdsBtn");
    };
    co_return;
}

bool ZRKAdsManager::TryShowAds(PopAdsType paType, bool isHomeBack) {
    auto& model = ZRKAdsModel::Inst();
    if (model.ReadIsNoAds() || ZRKLevelModel::Inst().ReadTotalFlower() < MIN_FLOWERS) return false;
    const AdsDurationData* cohort = model.GetAdsDuration();
    // Backing out to home skips the wait, and so does a player without a configured cohort. With a
    // Duration of 90, an interval of 89 is refused and 90 passes.
    if (!isHomeBack && cohort && mWaitInterval < cohort->Duration) return false;
    if (model.IsUseAdsRule()) {
        ShowAdsOpportunity sao = paType == PopAdsType::eBack ? ShowAdsOpportunity::LevelBack
                                 : isHomeBack                ? ShowAdsOpportunity::HomeBack
                                                             : ShowAdsOpportunity::PassLevel;
        float scale = getAdsShowScale(sao);
        if (scale <= 0 || !ZRKHelper::GetRandomResult(scale, DRAW_SAMPLES)) return false;
    }
    switch (paType) {
    case PopAdsType::eNormal:
        ZRKSdkHelper::Inst().ShowAds();
        break;
    case PopAdsType::eBack:
        ZRKSdkHelper::Inst().ShowBackAds();
        break;
    default:
        ZRKTools::LogError("unknow PopAdsTypa : {0}", static_cast<int>(paType));
        return false;
    }
    // A home-back ad did not have to wait, so it leaves the interval of the others running.
    if (!isHomeBack) mWaitInterval = 0;
    return true;
}

bool ZRKAdsManager::isAdsCanAppear(ShowAdsOpportunity sao) const {
    const AdsRuleData& rule = ZRKAdsModel::Inst().GetAdsRuleData();
    if (!ZRKAdsModel::Inst().IsUseAdsRule() || !rule.appearDay) return false;
    // Both back moments share column 1 of appearDay; the banner uses 2 and passing a level 0.
    size_t idx = sao == ShowAdsOpportunity::HomeBack || sao == ShowAdsOpportunity::LevelBack ? 1
                 : sao == ShowAdsOpportunity::Banner                                         ? 2
                                                                                             : 0;
    if (idx >= rule.appearDay->size()) return false;
    // The comparison is strict: a value of 2 keeps ads away on days 1 and 2 and lets them in from
    // day 3.
    return (*rule.appearDay)[idx] < StatsData::shared().GameDays();
}

float ZRKAdsManager::getAdsShowScale(ShowAdsOpportunity sao) const {
    if (!isAdsCanAppear(sao)) return 0;
    const AdsRuleData& rule = ZRKAdsModel::Inst().GetAdsRuleData();
    // Day 1 reads column 0, while day 4 and later days stay on column 3.
    size_t d = static_cast<size_t>(std::clamp(StatsData::shared().GameDays() - 1, 0, 3));
    if (d >= rule.expectAdsShowNum.size()) return 0;
    int expected = rule.expectAdsShowNum[d];
    int t = static_cast<int>(ZRKGameTimeModel::Inst().getGameTimeToday());
    const std::vector<int>& scales = t < 60    ? rule.showScale1
                                     : t < 180 ? rule.showScale2
                                     : t < 600 ? rule.showScale3
                                               : rule.showScale4;
    if (d >= scales.size()) return 0;
    float base = static_cast<float>(scales[d]) / 100.f;
    int last = ZRKAdsModel::Inst().ReadAdsRuleTotalTimesLast();
    // The expected number over the last day's count caps the configured chance: 80 percent with 5
    // expected and 10 counted gives min(0.8, 0.5) = 0.5. A count of 0 would divide by zero, so the
    // base is then used as it is.
    return last == 0 ? base : std::min(base, static_cast<float>(expected) / static_cast<float>(last));
}

// Checks readiness alone; the daily limit is applied by ZRKAdsModel::CanWatchRewardAds.
bool ZRKAdsManager::TryShowRewardAds() {
    if (!ZRKSdkHelper::Inst().IsRewardVideoReady()) {
        ZRKUIMessage::QuickMsg("Please try again later!");
        return false;
    }
    ZRKSdkHelper::Inst().ShowRewardAds();
    return true;
}

void ZRKAdsManager::OnWatchRewardVideoSuccess() {
    auto& model = ZRKAdsModel::Inst();
    // Today's stamp keeps CheckDateChange from clearing the count before the date moves on.
    model.SaveRewardVideoSuccessTime(ZRKHelper::getCurDateValue());
    model.SaveRewardVideoCount(model.ReadRewardVideoCount() + 1);
    auto& ui = ZRKUIManager::Inst();
    if (ui.IsOpen("Level")) ui.CallUIMethod("Level", "UpdateWatchAdsBtn");
    ui.OpenUI("LevelReward", {static_cast<int>(UIRewardType::eRewardAds)});
    ZRKSdkHelper::Inst().PrepareAds();
}

void ZRKAdsManager::TryShowBannerAds() {
    auto& model = ZRKAdsModel::Inst();
    if (model.ReadIsNoAds() || (model.IsUseAdsRule() && !isAdsCanAppear(ShowAdsOpportunity::Banner))) return;
    mIsShowBannerAds = true;
    ZRKSdkHelper::Inst().ShowBannerAds();
}

void ZRKAdsManager::HideBannerAds() {
    mIsShowBannerAds = false;
    ZRKSdkHelper::Inst().HideBanner();
}
