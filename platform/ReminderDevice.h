#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Local reminders of the device: scheduled for a time, shown by the device when due.
class ReminderDevice {
public:
    struct Reminder {
        int64_t due = 0;  // seconds since 1970-01-01 UTC
        std::string message;
        bool repeatWeekly = false;
    };
    virtual ~ReminderDevice() = default;

    virtual void Setup() = 0;
    virtual void Schedule(const Reminder& reminder) = 0;
    virtual void CancelAll() = 0;
    virtual std::vector<Reminder> Scheduled() const = 0;
    // Shows the reminders due at `now`; a weekly one is scheduled again a week on.
    virtual void Deliver(int64_t now) = 0;
};

}  // namespace platform
