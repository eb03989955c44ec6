#pragma once
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "platform/Engine.h"
#include "tests/support/engine/EngineFixture.h"

// A fresh install in a fixed time zone (UTC+8, so local and UTC dates differ near midnight)
// with a calendar the test moves by hand, on top of any of the fixtures.
template <typename Base>
class CalendarOf : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        if (const char* tz = std::getenv("TZ")) mOldTz = tz;
        setenv("TZ", "XST-8", 1);
        tzset();
        platform::Engine::Get().GetClock().SetNowOverride([this] { return mNow; });
        SetLocal(2023, 2, 28, 12, 0);
    }
    void TearDown() override {
        if (mOldTz)
            setenv("TZ", mOldTz->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        Base::TearDown();
    }
    // Local wall-clock time of the fixture's zone.
    static double LocalTime(int y, int mon, int d, int h = 0, int min = 0, int s = 0) {
        std::tm tm{};
        tm.tm_year = y - 1900;
        tm.tm_mon = mon - 1;
        tm.tm_mday = d;
        tm.tm_hour = h;
        tm.tm_min = min;
        tm.tm_sec = s;
        tm.tm_isdst = 0;
        return static_cast<double>(std::mktime(&tm));
    }
    void SetLocal(int y, int mon, int d, int h = 0, int min = 0, int s = 0) { mNow = LocalTime(y, mon, d, h, min, s); }

    double mNow = 0;
    std::optional<std::string> mOldTz;
};

using CalendarFixture = CalendarOf<EngineFixture>;
