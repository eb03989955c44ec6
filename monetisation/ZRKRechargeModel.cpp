/*
 * Loads the shop's products, starts purchases and applies their results. iapPayWithItem and
 * iapPayWithTimeout hand a product to ZRKSdkHelper, whose answer returns through the onIapResult
 * callback to handleIapResult. That method looks the product up by its store id, writes the
 * weights, the no-ads state and the totals as one batch, and then opens the reward screen and
 * notifies the listeners. Products are kept in a map by Id, while a separate list keeps the
 * configured order.
 */
#include "monetisation/ZRKRechargeModel.h"

#include <cmath>
#include <ctime>

#include "bridges/ZRKSdkHelper.h"
#include "core/ZRKEvent.h"
#include "core/ZRKHelper.h"
#include "core/ZRKTools.h"
#include "features/ZRKKochava.h"
#include "features/ZRKReporter.h"
#include "monetisation/RechargeType.h"
#include "monetisation/ZRKAdsManager.h"
#include "monetisation/ZRKAdsModel.h"
#include "puzzle/UIRewardType.h"
#include "puzzle/ZRKLevelManager.h"
#include "puzzle/ZRKLevelModel.h"
#include "shell/StatsData.h"
#include "storage/GameConfigHelper.h"
#include "storage/ZRKDefSyncData.h"
#include "ui/ZRKUIManager.h"
#include "ui/ZRKUIMessage.h"

namespace {

ZRKDefSyncData& Store() { return ZRKDefSyncData::shared(); }

// Local time as yyyyMMddhhmmss, the hour on the 12-hour clock.
std::string RechargeTime() {
    std::time_t now = static_cast<std::time_t>(ZRKHelper::Time());
    std::tm local{};
    localtime_r(&now, &local);
    // Fourteen digits and the terminator need 15 bytes. A time of 15:04:05 ends in 030405.
    char text[16];
    std::strftime(text, sizeof text, "%Y%m%d%I%M%S", &local);
    return text;
}

}  // namespace

platform::Task ZRKRechargeModel::OnInit() {
    auto& store = Store();
    store.begin();
    auto& cfg = GameConfigHelper::Inst();
    mRechargeDataDic.clear();
    mRechargeOrder.clear();
    for (int i = 0; i < cfg.getListSize("RechargeCfg"); ++i) {
        RechargeData d;
        d.Id = cfg.getIntValue("RechargeCfg", "Id", i, 0);
        d.Type = cfg.getIntValue("RechargeCfg", "Type", i, 0);
        d.Count = cfg.getIntValue("RechargeCfg", "Count", i, 0);
        d.Icon = cfg.getStrValue("RechargeCfg", "Icon", i, "");
        d.DiscountText = cfg.getStrValue("RechargeCfg", "DiscountText", i, "");
        d.Tag = cfg.getStrValue("RechargeCfg", "Tag", i, "");
        d.ProduceId = cfg.getStrValue("RechargeCfg", "productId", i, "");
        d.Money = cfg.getFloatValue("RechargeCfg", "Money", i, 999.99f);
        // The first row of a repeated Id wins, and the order list receives no second entry.
        if (!mRechargeDataDic.emplace(d.Id, d).second) {
            ZRKTools::LogError("RechargeCfg: product {0} is configured twice", d.Id);
            continue;
        }
        mRechargeOrder.push_back(d.Id);
        mLuckyWeightDic[d.Id] = 0;
    }
    mPurchaseSuccessNumToday = 0;
    savePurchaseSuccessNumToday();
    store.commit();
    ZRKSdkHelper::Inst().onIapResult = [](const std::string& produceId, int code) {
        ZRKRechargeModel::Inst().handleIapResult(produceId, code);
    };
    co_return;
}

const RechargeData* ZRKRechargeModel::GetRechargeData(int id) const {
    auto it = mRechargeDataDic.find(id);
    return it == mRechargeDataDic.end() ? nullptr : &it->second;
}

const RechargeData* ZRKRechargeModel::FindByProduceId(const std::string& produceId) const {
    // Walks the configured order, so the first of several products sharing a store id is found.
    // Each listed Id has a map entry, since OnInit fills both together, so at() does not throw.
    for (int id : mRechargeOrder)
        if (const RechargeData& d = mRechargeDataDic.at(id); d.ProduceId == produceId) return &d;
    return nullptr;
}

float ZRKRechargeModel::GetPriceByProductId(const std::string& produceId) const {
    const RechargeData* d = FindByProduceId(produceId);
    return d ? d->Money : 0.f;
}

float ZRKRechargeModel::ReadAccumulateRecharge() const {
    return Store().getFloatDataByKey(ACCUMULATED_RECHARGE_KEY, 0);
}
void ZRKRechargeModel::IncAccumulateRecharge(float incMoney) {
    SaveAccumulateRecharge(ReadAccumulateRecharge() + incMoney);
}
void ZRKRechargeModel::SaveAccumulateRecharge(float money) {
    Store().setFloatDataByKey(ACCUMULATED_RECHARGE_KEY, money);
}

void ZRKRechargeModel::iapPayWithTimeout(const std::string& produceId, bool isHandleTimeout) {
    mIsInPurchasing = true;
    if (produceId.empty()) return;
    auto& sdk = ZRKSdkHelper::Inst();
    if (isHandleTimeout)
        sdk.IapPayWithTimeout(produceId);
    else
        sdk.IapPay(produceId);
    auto& level = ZRKLevelManager::Inst();
    // An unknown product is reported with price 0, a purchase outside a level with an empty level
    // id.
    sdk.EventPurchaseStart(produceId, GetPriceByProductId(produceId), level.mIsPlayingLevel ? level.mCurLevelId : "");
}

void ZRKRechargeModel::iapPayWithItem(int itemId) {
    // An unknown item starts no purchase.
    if (const RechargeData* d = GetRechargeData(itemId)) iapPay(d->ProduceId);
}

void ZRKRechargeModel::handleIapResult(const std::string& produceId, int eventCode) {
    mIsInPurchasing = false;
    // Success and acceptance both go on; other codes return before begin(), so no batch is left
    // open.
    if (eventCode != SUCCESS_CODE && eventCode != ACCEPTED_CODE) {
        ZRKUIMessage::QuickMsg("Purchase Failed!");
        return;
    }
    // Null for an unknown store id; diamonds and price are then 0, and the weight, total and
    // report steps are skipped.
    const RechargeData* product = FindByProduceId(produceId);
    bool removesAds = product && product->Type == static_cast<int>(RechargeType::eTypeRemoveAds);
    int diamonds = product && product->Type == static_cast<int>(RechargeType::eTypeDiamonds) ? product->Count : 0;
    float price = product ? product->Money : 0.f;
    auto& store = Store();
    store.begin();
    if (product) AddLuckyGiftWeight(product->Id);
    // A success code turns ads off whatever was bought, an accepted code just for the remove-ads
    // product. A diamond pack of 100 that is merely accepted still opens the reward screen with
    // 100 but leaves the ad state as it is.
    if (eventCode == SUCCESS_CODE || removesAds) {
        ZRKAdsModel::Inst().SaveNoAdsState(1);
        ZRKAdsManager::Inst().HideBannerAds();
    }
    if (product && price > 0) {
        IncAccumulateRecharge(price);
        reportData(product->Id, price);
        StatsData::shared().newPayment(price);
    }
    store.setStrDataByKey(LAST_RECHARGE_DATE_KEY, RechargeTime());
    // Accepted purchases add to the money total above but not to this count.
    if (eventCode == SUCCESS_CODE) {
        ++mPurchaseSuccessNumToday;
        savePurchaseSuccessNumToday();
    }
    store.commit();
    // The reward screen credits the diamonds itself.
    if (diamonds > 0) ZRKUIManager::Inst().OpenUI("LevelReward", {static_cast<int>(UIRewardType::eRecharge), diamonds});
    // These notices follow commit(), so listeners that read the store find the purchase already
    // recorded.
    ZRKSdkHelper::Inst().EventPurchaseFinish();
    ZRKKochava::Inst().EventPurchase(price);
    ZRKEvent::RechargeSuccessEvent()(produceId, diamonds);
}

void ZRKRechargeModel::reportData(int id, float money) {
    auto& level = ZRKLevelManager::Inst();
    const bool playing = level.mIsPlayingLevel;
    ReportRechargeInfo info;
    info.Star = ZRKLevelModel::Inst().ReadTotalFlower();
    // Chapter and level are 0 for a purchase made outside a level.
    info.Chapter = playing ? ZRKLevelManager::GetLevelChapter(level.mCurLevelId) : 0;
    info.Level = playing ? ZRKLevelManager::GetLevelNum(level.mCurLevelId) : 0;
    info.Payment = id;
    info.PayMoney = money;
    ZRKReporter::Inst().ReportRecharge(info);
}

void ZRKRechargeModel::SetLuckyWeight(int rechargeId, int weight) {
    // The stored and the cached weight change together, as GetLuckyGiftWeight reads the cache
    // alone.
    Store().setIntDataByKey(ZRKTools::Format(LUCKY_GIFT_WEIGHT_KEY, rechargeId), weight);
    mLuckyWeightDic[rechargeId] = weight;
}

void ZRKRechargeModel::AddLuckyGiftWeight(int rechargeId) {
    const RechargeData* d = GetRechargeData(rechargeId);
    if (!d) return;
    // Prices round up, so 4.99 weighs 5. With product 3 at 9.99, buying product 2 at 4.99 sets
    // weights 2 and 3 to 5 and 10; without a product 3, that id gets 5 as well.
    int weight = static_cast<int>(std::ceil(d->Money));
    SetLuckyWeight(rechargeId, weight);
    const RechargeData* next = GetRechargeData(rechargeId + 1);
    SetLuckyWeight(rechargeId + 1, next ? static_cast<int>(std::ceil(next->Money)) : weight);
}

int ZRKRechargeModel::GetLuckyGiftWeight(int rechargeId) const {
    auto it = mLuckyWeightDic.find(rechargeId);
    return it == mLuckyWeightDic.end() ? 0 : it->second;
}

void ZRKRechargeModel::savePurchaseSuccessNumToday() {
    Store().setIntDataByKey(PURCHASE_SUCCESS_NUM_TODAY_KEY, mPurchaseSuccessNumToday);
}
