/*
 * Follows the reminders from the permission to the desktop device that stores them. Leaving the
 * game, by pause or by loss of focus, schedules a set counted from the first start if the
 * permission is given; coming back cancels it. HoursAhead reads the stored list through a device
 * of its own, so the tests see what was written to mDataDir. The last test drives the device alone
 * with small made-up times.
 */
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "bridges/ZRKSdkHelper.h"
#include "features/ZRKLocalNotificationModel.h"
#include "platform/DesktopReminderDevice.h"
#include "platform/ui/Label.h"
#include "tests/features/RetentionFixture.h"

namespace {

class ZRKLocalNotificationModelTest : public RetentionFixture {
protected:
    void SetUp() override {
        RetentionFixture::SetUp();
        mDueBoards = false;
        SetLocal(2023, 3, 1, 20, 0);  // the first start
        ASSERT_TRUE(StartGame());
    }
    static ZRKLocalNotificationModel& Noti() { return ZRKLocalNotificationModel::Inst(); }
    // The scheduled reminders as the desktop device keeps them: hours from now.
    std::vector<int64_t> HoursAhead() const {
        platform::DesktopReminderDevice device(mDataDir.string());
        std::vector<int64_t> hours;
        for (const auto& r : device.Scheduled()) {
            // Integer division drops the part hour: 22.5 h ahead counts as 22.
            hours.push_back((r.due - static_cast<int64_t>(mNow)) / 3600);
            EXPECT_NE(std::find(Noti().TipsList().begin(), Noti().TipsList().end(), r.message),
                      Noti().TipsList().end());
        }
        std::sort(hours.begin(), hours.end());
        return hours;
    }
    void Background(bool away) {
        platform::Engine::Get().SetPaused(away);
        Frames(1);
    }
};

TEST_F(ZRKLocalNotificationModelTest, GoingAwaySchedulesTheRemindersOfTheComingDaysAndComingBackCancelsThem) {
    Background(true);
    EXPECT_TRUE(HoursAhead().empty());  // not allowed yet
    Background(false);
    Noti().unlock();
    EXPECT_TRUE(Noti().IsUnlocking());
    AwayAndBack();  // focus back clears the request
    EXPECT_FALSE(Noti().IsUnlocking());

    SetLocal(2023, 3, 1, 22, 0);  // two hours after the first start
    Background(true);
    // 24.5 h after the first start, then at 48 h and a day apart up to 144 h.
    EXPECT_EQ(HoursAhead(), (std::vector<int64_t>{22, 46, 70, 94, 118, 142}));
    platform::Engine::Get().SetFocus(false);  // away twice: still one set
    Frames(1);
    EXPECT_EQ(HoursAhead().size(), 6u);
    Background(false);
    platform::Engine::Get().SetFocus(true);
    Frames(1);
    EXPECT_TRUE(HoursAhead().empty());

    SetLocal(2023, 3, 2, 20, 0);  // a day on: the 24.5 h reminder is still ahead, but today
    Background(true);
    // Now 24 h have passed, so 48 to 144 become 24 to 120. The one at 24.5 h would be due at 20:30
    // today and is left out, which leaves five.
    EXPECT_EQ(HoursAhead(), (std::vector<int64_t>{24, 48, 72, 96, 120}));
}

TEST_F(ZRKLocalNotificationModelTest, ThePermissionKeepsItsFirstDateAndTheSwitchWithdrawsIt) {
    Noti().unlock();
    SetLocal(2023, 3, 3, 9, 0);
    Noti().unlock();
    // The second unlock, on 3 March, must not overwrite the date of the first.
    EXPECT_EQ(Store().getIntDataByKey(ZRKLocalNotificationModel::UNLOCK_DATE_KEY), 20230301);
    ASSERT_TRUE(OpenBoard("Setting"));
    Tap("Setting", "Board/BtnNoti");
    EXPECT_FALSE(Noti().isUnlock());
    EXPECT_EQ(LabelOf("Setting", "Board/BtnNoti/Animation/Label")->text, "off");
    Tap("Setting", "Board/BtnNoti");
    EXPECT_TRUE(Noti().isUnlock());
    EXPECT_EQ(LabelOf("Setting", "Board/BtnNoti/Animation/Label")->text, "on");
}

TEST(DesktopReminderDeviceTest, ADueReminderShowsOnceAndAWeeklyOneComesBack) {
    platform::LogCapture log;
    // The process id keeps test runs side by side out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("cropfit-reminders-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    platform::DesktopReminderDevice device(dir.string());
    device.Schedule({100, "once", false});
    device.Schedule({200, "weekly", true});
    // Both calls are past 100 but before 200: the first shows and drops the single reminder, the
    // second finds nothing due.
    device.Deliver(150);
    device.Deliver(160);
    EXPECT_EQ(log.Count("reminder: once"), 1u);
    device.Deliver(250);
    auto left = device.Scheduled();
    ASSERT_EQ(left.size(), 1u);
    // The weekly one moves on by 7 * 86400 = 604800 s from its due time, not from the delivery at
    // 250, so it becomes 605000.
    EXPECT_EQ(left[0].due, 200 + 7 * 86400);
    // The unnamed stream is closed at the end of this statement, so the broken text is in the file
    // when Scheduled reads it.
    std::ofstream(dir / platform::DesktopReminderDevice::FILE_NAME) << "{broken";
    EXPECT_TRUE(device.Scheduled().empty());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "is unreadable"));
    std::filesystem::remove_all(dir);
}

}  // namespace
