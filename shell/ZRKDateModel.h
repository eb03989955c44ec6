#pragma once
#include <array>

#include "core/Delegates.h"
#include "core/ZRKIModule.h"
#include "platform/Singleton.h"

// The places of the new-day work, in the order it runs.
enum class NewDayStep { eStatistics, eGameTime, eSign, eDailyQuest, eAds, eLevels, Count };

// Notices that the local calendar day changed while the game runs, and runs every module's
// new-day work in one database transaction.
class ZRKDateModel : public ZRKIModule, public platform::Singleton<ZRKDateModel> {
public:
    platform::Task OnInit() override;

    // The first call of a run only records the day; a date that goes backwards changes nothing.
    void checkDateCheck();
    void handleDateChange();

    // A module with daily state puts its new-day work in its place; a later call replaces it.
    void SetNewDayWork(NewDayStep step, ZrkVoidDelegate work);

    int TodayDate() const { return mTodayDate; }

private:
    friend class platform::Singleton<ZRKDateModel>;
    ZRKDateModel();

    int mTodayDate = -1;
    std::array<ZrkVoidDelegate, static_cast<size_t>(NewDayStep::Count)> mNewDayWork;
};
