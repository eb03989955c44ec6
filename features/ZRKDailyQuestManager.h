#pragma once
#include <string>

#include "core/ZRKIModule.h"
#include "features/DailyQuestData.h"
#include "platform/Singleton.h"

// Which daily challenge is being played. Its level records no progress; finishing it pays the
// challenge's reward and marks it finished for today.
class ZRKDailyQuestManager : public ZRKIModule, public platform::Singleton<ZRKDailyQuestManager> {
public:
    platform::Task OnInit() override { co_return; }

    bool IsStartingDailyQuest() const { return mDailyId > 0; }
    std::string GetCurDailyLevel() const;
    const DailyQuestData* GetDailyQuestData() const;
    // Nothing for a challenge without a level today.
    void StartDaily(int dailyId);
    void EndDaily();
    void CancelDaily();

private:
    friend class platform::Singleton<ZRKDailyQuestManager>;
    ZRKDailyQuestManager() = default;

    int mDailyId = 0;
};
