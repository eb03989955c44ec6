#pragma once
#include "core/ZRKIModule.h"
#include "platform/Singleton.h"

// When the player last chose to rate the game.
class ZRKSocialModel : public ZRKIModule, public platform::Singleton<ZRKSocialModel> {
public:
    static constexpr const char* strLastRateDate = "LastRateDate";

    platform::Task OnInit() override;
    void rateSuccess();

    int mLastRateDate = 0;  // date number yyyyMMdd; 0 before the first rating

private:
    friend class platform::Singleton<ZRKSocialModel>;
    ZRKSocialModel() = default;
};
