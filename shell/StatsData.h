#pragma once
#include "platform/Singleton.h"
#include "shell/StatsDataPayment.h"

// The player's statistics, created at first use (the first preload module does it):
//
//   StatsData::shared().GameDays();       // distinct days played
//   StatsData::shared().IsAppInstall();   // this run follows an installation
class StatsData : public StatsDataPayment, public platform::Singleton<StatsData> {
public:
    static constexpr const char* KEY_ENABLE_DATE = "StatsDataEnableDate";

    static StatsData& shared() { return Inst(); }
    int StatsEnableDays() const { return mStatsEnableDays; }

private:
    friend class platform::Singleton<StatsData>;
    StatsData() { init(); }
    void init();

    int mStatsEnableDays = 0;
};
