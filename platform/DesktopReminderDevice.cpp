/*
 * Keeps reminders in a JSON file and shows those that have come due. The file is the only list:
 * Schedule, CancelAll and Deliver each read it whole through Scheduled and write it back whole
 * through Write, with nothing cached between calls. Setup must run before Deliver for desktop
 * notifications to appear, since it alone loads the library; without it Show just logs.
 */
#include "platform/DesktopReminderDevice.h"

#include <dlfcn.h>
#include <nlohmann/json.hpp>

#include <fstream>

#include "platform/Log.h"

namespace platform {

namespace {
constexpr int64_t WEEK_SECONDS = int64_t{7} * 86400;
using Json = nlohmann::json;

// The notification library's entry points, looked up at run time so the game needs no
// notification service to build or to run.
using InitFn = int (*)(const char*);
using NewFn = void* (*)(const char*, const char*, const char*);
using ShowFn = int (*)(void*, void**);
using UnrefFn = void (*)(void*);
using UninitFn = void (*)();
}  // namespace

// mLibrary is non-null only after notify_init succeeded, so notify_uninit is not called for a
// failed start. It has to run before dlclose unmaps its code.
DesktopReminderDevice::~DesktopReminderDevice() {
    if (!mLibrary) return;
    if (auto uninit = reinterpret_cast<UninitFn>(dlsym(mLibrary, "notify_uninit"))) uninit();
    dlclose(mLibrary);
}

void DesktopReminderDevice::Setup() {
    // Tried once per object, so later calls neither reload the library nor repeat the log line.
    if (!mTriedLibrary) {
        mTriedLibrary = true;
        mLibrary = dlopen("libnotify.so.4", RTLD_NOW | RTLD_LOCAL);
        auto init = mLibrary ? reinterpret_cast<InitFn>(dlsym(mLibrary, "notify_init")) : nullptr;
        if (!init || !init(APP_NAME)) {
            Log::Write(LogLevel::Info, "reminders: no desktop notification service; due reminders are logged");
            if (mLibrary) dlclose(mLibrary);
            mLibrary = nullptr;
        }
    }
}

std::vector<ReminderDevice::Reminder> DesktopReminderDevice::Scheduled() const {
    std::vector<Reminder> reminders;
    std::ifstream in(Path());
    if (!in) return reminders;
    // With exceptions off, a syntax error gives a discarded value, which the next test catches
    // together with valid JSON that is no array.
    Json j = Json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_array()) {
        Log::Write(LogLevel::Error, "reminders: " + Path() + " is unreadable; its reminders are dropped");
        return reminders;
    }
    for (const Json& r : j) {
        // A missing "due" reads as null and fails the integer test, so that entry is skipped while
        // the others still load.
        if (!r.is_object() || !r.value("due", Json()).is_number_integer()) continue;
        reminders.push_back({r["due"].get<int64_t>(), r.value("message", ""), r.value("repeatWeekly", false)});
    }
    return reminders;
}

void DesktopReminderDevice::Write(const std::vector<Reminder>& reminders) const {
    Json j = Json::array();
    for (const Reminder& r : reminders)
        j.push_back({{"due", r.due}, {"message", r.message}, {"repeatWeekly", r.repeatWeekly}});
    std::ofstream out(Path(), std::ios::trunc);
    out << j.dump(1);
    if (!out) Log::Write(LogLevel::Error, "reminders: cannot write " + Path());
}

void DesktopReminderDevice::Schedule(const Reminder& reminder) {
    std::vector<Reminder> reminders = Scheduled();
    reminders.push_back(reminder);
    Write(reminders);
}

void DesktopReminderDevice::CancelAll() {
    // Writes only when there is something to remove, so cancelling nothing creates no file.
    if (!Scheduled().empty()) Write({});
}

void DesktopReminderDevice::Deliver(int64_t now) {
    std::vector<Reminder> reminders = Scheduled();
    std::vector<Reminder> later;
    bool shown = false;
    for (Reminder& r : reminders) {
        if (r.due > now) {
            later.push_back(r);
            continue;
        }
        Show(r.message);
        shown = true;
        // Weeks missed while the game was closed give one notification, not several. With due 1000
        // and now 1300000, due steps through 605800 and 1210600 to 1815400, the first time after
        // now.
        if (r.repeatWeekly) {
            while (r.due <= now) r.due += WEEK_SECONDS;
            later.push_back(r);
        }
    }
    if (shown) Write(later);
}

void DesktopReminderDevice::Show(const std::string& message) {
    Log::Write(LogLevel::Info, "reminder: " + message);
    if (!mLibrary) return;
    auto create = reinterpret_cast<NewFn>(dlsym(mLibrary, "notify_notification_new"));
    auto show = reinterpret_cast<ShowFn>(dlsym(mLibrary, "notify_notification_show"));
    // dlsym also searches the libraries that this one depends on, which is how the GObject
    // function is found through the same handle.
    auto unref = reinterpret_cast<UnrefFn>(dlsym(mLibrary, "g_object_unref"));
    if (!create || !show) return;
    void* notification = create(APP_NAME, message.c_str(), nullptr);
    if (!notification) return;
    if (!show(notification, nullptr)) Log::Write(LogLevel::Warning, "reminders: the notification service refused");
    if (unref) unref(notification);
}

}  // namespace platform
