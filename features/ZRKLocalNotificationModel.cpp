/*
 * Keeps in storage the start time that reminders count from and turns it into delayed device
 * notifications when the game goes to the background. At start-up setup moves that time along day
 * by day until unlock fixes it. The unlock date doubles as the switch: -1 or no entry means
 * locked, and then nothing is scheduled.
 */
#include "features/ZRKLocalNotificationModel.h"

#include "bridges/ZRKSdkHelper.h"
#include "core/ZRKHelper.h"
#include "platform/Engine.h"
#include "storage/ZRKDefSyncData.h"

namespace {
constexpr int64_t DAY_SECONDS = 86400;
ZRKDefSyncData& Store() { return ZRKDefSyncData::shared(); }
// The date text is yyyyMMdd, so as a number a later day is the greater one, across months and
// years too.
int DateOf(int64_t time) { return std::stoi(ZRKHelper::ConvertTimeToDateStr(time)); }
}  // namespace

ZRKLocalNotificationModel::ZRKLocalNotificationModel()
    : mTipsList{"You have Free Big Gift，login and get it！", "Plotwise train your brain，let's start training!",
                "It is time for Farm Fun and Brain Train,Let's start!",
                "Plotwise，Brain train，Farm fun，Let's start!"} {}

platform::Task ZRKLocalNotificationModel::OnInit() {
    Store().begin();
    setup();
    Store().commit();
    co_return;
}

bool ZRKLocalNotificationModel::isUnlock() const { return Store().getIntDataByKey(UNLOCK_DATE_KEY, -1) != -1; }

void ZRKLocalNotificationModel::unlock() {
    if (isUnlock()) return;
    mIsUnlocking = true;
    Store().setIntDataByKey(UNLOCK_DATE_KEY, ZRKHelper::getCurDateValue());
    ZRKSdkHelper::Inst().SetupNotification();
    ZRKSdkHelper::Inst().UmengDebugEvent("Local Notification Tips");
}

void ZRKLocalNotificationModel::lockNoti() {
    // isUnlock reads -1 for a missing entry as well, so this equals never having unlocked.
    Store().setIntDataByKey(UNLOCK_DATE_KEY, -1);
    cancelAllNotification();
}

void ZRKLocalNotificationModel::setup() {
    if (isUnlock()) {
        ZRKSdkHelper::Inst().SetupNotification();
        return;
    }
    int64_t now = ZRKHelper::Time();
    // While locked, the first start of a newer date replaces the stored time; a second start that
    // day, or a clock set back, leaves it.
    if (!Store().hasDataKey(FIRST_START_TIME_KEY) ||
        DateOf(now) > DateOf(Store().getLongDataByKey(FIRST_START_TIME_KEY, now)))
        Store().setLongDataByKey(FIRST_START_TIME_KEY, now);
    Store().setLongDataByKey(LAST_START_TIME_KEY, now);
}

void ZRKLocalNotificationModel::didEnterBackground() {
    if (!isUnlock()) return;
    // Going to the background twice (unfocused, then minimised) must not double the reminders.
    cancelAllNotification();
    int64_t now = ZRKHelper::Time();
    int64_t first = Store().getLongDataByKey(FIRST_START_TIME_KEY, now);
    // With a first start at 10:00 on day 1 the candidates are day 2 at 10:30, then days 3 to 7 at
    // 10:00. Leaving at 09:00 on day 3 drops day 2 as past and day 3 as today, and schedules days
    // 4 to 7.
    std::vector<int64_t> candidates{first + FIRST_OFFSET};
    for (int k = 0; k < DAILY_COUNT; ++k) candidates.push_back(first + DAILY_START + int64_t{k} * DAY_SECONDS);
    int today = DateOf(now);
    for (int64_t at : candidates)
        if (at > now && DateOf(at) > today) newNotification(at - now, getTipsString(), false);
}

std::string ZRKLocalNotificationModel::getTipsString() const {
    return mTipsList[static_cast<size_t>(platform::Engine::Get().RandomInt(0, static_cast<int>(mTipsList.size())))];
}

bool ZRKLocalNotificationModel::isPopupNotifiction(const std::string&) const { return false; }

void ZRKLocalNotificationModel::newNotification(int64_t delay, const std::string& message, bool repeatWeekly) {
    ZRKSdkHelper::Inst().NewNotification(delay, message, repeatWeekly);
}

void ZRKLocalNotificationModel::cancelAllNotification() { ZRKSdkHelper::Inst().CancelAllNotification(); }
