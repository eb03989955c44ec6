#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace platform {
class Node;
}

// Shared static helpers. A timestamp is whole seconds since 1970-01-01 00:00 UTC; a date
// number is the local calendar date as the integer yyyyMMdd.
class ZRKHelper {
public:
    // Now, from the engine clock (so tests can move the calendar).
    static int64_t Time();
    // value + inc, stopped at the int limits; false (value at its limit) when it would not fit.
    static bool AddClamped(int& value, int64_t inc);
    static std::string ConvertTimeToDateStr(int64_t time);
    static int getCurDateValue();
    // "yyyyMMddhhmmss" with the hour on the 12-hour clock: the purchase record and the
    // report server read it in that form.
    static std::string ConvertTimeToStr(int64_t time);
    static int64_t convertDateToTimeStamp(std::chrono::system_clock::time_point dateTime);
    static std::chrono::system_clock::time_point convertDateToTimeStamp(int64_t timestamp);
    // Seconds to 00:00 UTC of a "yyyyMMdd" text; 0 when absent, "00000000" or malformed.
    static int64_t convertDataStrToTime(const std::string& dateStr);
    // Signed number of calendar days from date2 to date1 (date numbers).
    static int diffDate(int date1, int date2);
    static int diffDateWithTimestamp(int64_t t1, int64_t t2);

    static int GetRandomByWeight(const std::vector<int>& weights);
    static bool GetRandomResult(float scale, int sampleNum);

    static platform::Vec3 String2Vector(const std::string& text);
    static platform::Vec2 String2Vector2(const std::string& text);

    // The toolkit draws every renderer as a widget ordered by depth, so a render queue is
    // a widget depth, set on `node` and every descendant, inactive ones included.
    static void SetRenderQueue(platform::Node* node, int queue);
    static void SetCanvasRenderQueue(platform::Node* node, int queue) { SetRenderQueue(node, queue); }

    static bool removeFile(const std::string& path);
    static bool copyFile(const std::string& src, const std::string& dst);
    static std::string getSavePath();

    static platform::Vec3 CalculateCubicBezierPoint(float t, platform::Vec3 p0, platform::Vec3 p1, platform::Vec3 p2);
    static std::vector<platform::Vec3> GetFlyPath(platform::Vec3 from, platform::Vec3 ctrlPt, platform::Vec3 to, int n);

private:
    static int DateValueOf(int64_t time);
    static bool ParseFloats(const std::string& text, float* out, size_t count);
};
