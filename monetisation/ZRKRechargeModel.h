/*
 * Keeps the product table by id, a separate list for its order and a few purchase counters in one
 * shared object. The shop screen looks a product up by id, then hands its ProduceId to a pay call.
 * Whether a player counts as paying is not stored as a flag: it is worked out from the accumulated
 * spending on each call.
 */
#pragma once
#include <map>
#include <string>
#include <vector>

#include "core/ZRKIModule.h"
#include "monetisation/RechargeData.h"
#include "platform/Singleton.h"

// The shop's products, the purchases started through the bridge and what their results give:
// diamonds, ad removal, the player's spending (which makes a paying player) and statistics.
class ZRKRechargeModel : public ZRKIModule, public platform::Singleton<ZRKRechargeModel> {
public:
    static constexpr const char* ACCUMULATED_RECHARGE_KEY = "AccumulatedRechargeKey";
    static constexpr const char* LAST_RECHARGE_DATE_KEY = "LastRechargeDate";
    static constexpr const char* PURCHASE_SUCCESS_NUM_TODAY_KEY = "PurchaseSuccessNumToday";
    // A pattern and not a finished key: {0} has to be filled in before use.
    static constexpr const char* LUCKY_GIFT_WEIGHT_KEY = "PayLucyGiftWeight{0}";
    static constexpr int SUCCESS_CODE = 0;
    static constexpr int ACCEPTED_CODE = 3;  // granted again without counting as a new success

    platform::Task OnInit() override;

    // Callers must be ready for null: the shop screen hides the cell, or ignores the click, when
    // an id has no product.
    const RechargeData* GetRechargeData(int id) const;
    // Counts the order list, not the map, so both must hold the same ids for the count to match
    // what can be looked up.
    int GetRechargeCount() const { return static_cast<int>(mRechargeOrder.size()); }
    float GetPriceByProductId(const std::string& produceId) const;
    float ReadAccumulateRecharge() const;
    void IncAccumulateRecharge(float incMoney);
    void SaveAccumulateRecharge(float money);
    // Any amount above zero is enough: 0.99 makes a paying player, 0 does not.
    bool isVipPlayer() const { return ReadAccumulateRecharge() > 0; }
    bool IsInPurchasing() const { return mIsInPurchasing; }

    void iapPayWithTimeout(const std::string& produceId, bool isHandleTimeout);
    void iapPay(const std::string& produceId) { iapPayWithTimeout(produceId, false); }
    void iapPayWithItem(int itemId);
    void handleIapResult(const std::string& produceId, int eventCode);

    void reportData(int id, float money);
    void AddLuckyGiftWeight(int rechargeId);
    int GetLuckyGiftWeight(int rechargeId) const;
    void savePurchaseSuccessNumToday();
    int getPurchaseSuccessNumToday() const { return mPurchaseSuccessNumToday; }

private:
    friend class platform::Singleton<ZRKRechargeModel>;
    ZRKRechargeModel() = default;
    const RechargeData* FindByProduceId(const std::string& produceId) const;
    void SetLuckyWeight(int rechargeId, int weight);

    // A map iterates by ascending id, which is why the configured order needs its own list.
    std::map<int, RechargeData> mRechargeDataDic;
    std::vector<int> mRechargeOrder;  // configuration order
    std::map<int, int> mLuckyWeightDic;
    int mPurchaseSuccessNumToday = 0;
    bool mIsInPurchasing = false;
};
