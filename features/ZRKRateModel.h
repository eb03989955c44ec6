#pragma once
#include "core/ZRKIModule.h"
#include "platform/Singleton.h"

// The rating prompt: offered at most once per local date, when today's solved boards reach
// the last day's, or after a reward level.
class ZRKRateModel : public ZRKIModule, public platform::Singleton<ZRKRateModel> {
public:
    static constexpr const char* RATE_DATE_KEY = "rate_date";

    platform::Task OnInit() override { co_return; }

    // True means the prompt is offered now; the date is then stored whatever the answer.
    bool CanShowRate();
    int ReadRateDate() const;
    void SaveRateDate(int date);
    void SetRewardLevel(bool isRewardLevel) { mIsRewardLevel = isRewardLevel; }
    bool IsRewardLevel() const { return mIsRewardLevel; }

private:
    friend class platform::Singleton<ZRKRateModel>;
    ZRKRateModel() = default;

    bool mIsRewardLevel = false;
};
