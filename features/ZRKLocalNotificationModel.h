#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/ZRKIModule.h"
#include "platform/Singleton.h"

// Reminders to come back on the days after the first start, for a player who allowed them:
// scheduled through the device bridge when the game goes to the background.
class ZRKLocalNotificationModel : public ZRKIModule, public platform::Singleton<ZRKLocalNotificationModel> {
public:
    static constexpr const char* UNLOCK_DATE_KEY = "LNMUnlockDate";
    static constexpr const char* FIRST_START_TIME_KEY = "LNMFirstStartTime";
    static constexpr const char* LAST_START_TIME_KEY = "LNMLastStartTime";
    // The first reminder a little over a day after the first start, then one a day.
    static constexpr int64_t FIRST_OFFSET = 88200;
    static constexpr int64_t DAILY_START = 172800;
    static constexpr int DAILY_COUNT = 5;

    platform::Task OnInit() override;

    bool isUnlock() const;
    void unlock();
    void lockNoti();
    void setup();
    // Schedules the reminders still ahead, each on a later date than today.
    void didEnterBackground();
    // Back in the game: the reminders wait for the next time it goes to the background.
    void didEnterForeground() { cancelAllNotification(); }
    std::string getTipsString() const;
    bool isPopupNotifiction(const std::string& checkLevel) const;
    void newNotification(int64_t delay, const std::string& message, bool repeatWeekly);
    void cancelAllNotification();

    bool IsUnlocking() const { return mIsUnlocking; }
    void ClearUnlocking() { mIsUnlocking = false; }
    const std::vector<std::string>& TipsList() const { return mTipsList; }

private:
    friend class platform::Singleton<ZRKLocalNotificationModel>;
    ZRKLocalNotificationModel();

    std::vector<std::string> mTipsList;
    bool mIsUnlocking = false;
};
