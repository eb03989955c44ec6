#pragma once
#include <string>

#include "platform/ReminderDevice.h"

namespace platform {

// Reminders of a desktop: kept in a file in the player's data folder, so they survive the
// game; a due one is shown as a desktop notification while the game runs (through the
// session's notification service when the notification library is present), else logged.
class DesktopReminderDevice : public ReminderDevice {
public:
    static constexpr const char* FILE_NAME = "Reminders.json";
    static constexpr const char* APP_NAME = "Cropfit";

    explicit DesktopReminderDevice(std::string folder) : mFolder(std::move(folder)) {}
    ~DesktopReminderDevice() override;

    void Setup() override;
    void Schedule(const Reminder& reminder) override;
    void CancelAll() override;
    std::vector<Reminder> Scheduled() const override;
    void Deliver(int64_t now) override;

private:
    std::string Path() const { return mFolder + "/" + FILE_NAME; }
    void Write(const std::vector<Reminder>& reminders) const;
    void Show(const std::string& message);

    std::string mFolder;
    void* mLibrary = nullptr;  // the notification library, once loaded
    bool mTriedLibrary = false;
};

}  // namespace platform
