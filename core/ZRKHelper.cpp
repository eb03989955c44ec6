/*
 * Gathers stateless helpers for time and dates, weighted random picks, vector parsing, widget
 * depth, files and curve points. Date numbers are built by formatting a timestamp in local time
 * and reading the digits back, and day differences go the other way, through midnight timestamps.
 * The current time and random draws come from the engine. Failures are reported by the return
 * value, and parse and file errors are also logged.
 */
#include "core/ZRKHelper.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>

#include "core/ZRKTools.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/ui/Widget.h"

namespace {

std::tm LocalTime(int64_t time) {
    std::time_t t = static_cast<std::time_t>(time);
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

// The buffer must hold the text and its terminator; strftime returns 0 when it does not fit, which
// would give an empty string. The longest format used here needs 15 bytes.
std::string FormatTime(int64_t time, const char* format) {
    std::tm tm = LocalTime(time);
    char buf[32];
    size_t n = std::strftime(buf, sizeof(buf), format, &tm);
    return std::string(buf, n);
}

}  // namespace

// Rounds to the nearest second rather than cutting off, so 10.6 becomes 11.
int64_t ZRKHelper::Time() { return std::llround(platform::Engine::Get().GetClock().Now()); }

std::string ZRKHelper::ConvertTimeToDateStr(int64_t time) {
    // Zero stands for "no time", so DateValueOf(0) yields 0 and not a date in 1970.
    if (time == 0) return "00000000";
    return FormatTime(time, "%Y%m%d");
}

int ZRKHelper::getCurDateValue() { return DateValueOf(Time()); }

int ZRKHelper::DateValueOf(int64_t time) { return std::stoi(ConvertTimeToDateStr(time)); }

std::string ZRKHelper::ConvertTimeToStr(int64_t time) {
    if (time <= 0) return "00000000000000";
    // The 12-hour field makes 15:04:05 end in "030405", the same as 03:04:05, so this text can't
    // be turned back into a time or sorted by it.
    return FormatTime(time, "%Y%m%d%I%M%S");
}

int64_t ZRKHelper::convertDateToTimeStamp(std::chrono::system_clock::time_point dateTime) {
    using namespace std::chrono;
    return duration_cast<seconds>(dateTime.time_since_epoch()).count();
}

std::chrono::system_clock::time_point ZRKHelper::convertDateToTimeStamp(int64_t timestamp) {
    return std::chrono::system_clock::time_point(std::chrono::seconds(timestamp));
}

int64_t ZRKHelper::convertDataStrToTime(const std::string& dateStr) {
    if (dateStr.size() != 8 || dateStr == "00000000") return 0;
    using namespace std::chrono;
    bool digits = std::all_of(dateStr.begin(), dateStr.end(), [](char c) { return c >= '0' && c <= '9'; });
    // Non-digits skip stoi, which could throw on them; the zeros used instead are rejected by the
    // check below.
    auto field = [&](size_t at, size_t len) { return digits ? std::stoi(dateStr.substr(at, len)) : 0; };
    year_month_day date{year{field(0, 4)}, month{static_cast<unsigned>(field(4, 2))},
                        day{static_cast<unsigned>(field(6, 2))}};
    // ok() catches digits that name no real day, such as "20230230".
    if (!digits || !date.ok()) {
        ZRKTools::LogError("convert data str to time failed, data str : {0} , exception : {1}", dateStr,
                           digits ? "not a calendar date" : "not a number");
        return 0;
    }
    return sys_seconds(sys_days(date)).time_since_epoch().count();
}

// Both dates become midnights in UTC, where each day has 86400 seconds, so daylight saving can't
// shift the count: 20240301 against 20240228 gives 172800 seconds, 2 days. A date number of 0 is
// not eight digits long and so counts as 1970-01-01.
int ZRKHelper::diffDate(int date1, int date2) {
    if (date1 == date2) return 0;
    int64_t seconds = convertDataStrToTime(std::to_string(date1)) - convertDataStrToTime(std::to_string(date2));
    float days = static_cast<float>(seconds) / 86400.f;
    // The float loses some seconds on large spans; adding half a day towards the sign before the
    // cut rounds to the nearest whole day.
    return static_cast<int>(days + (date1 > date2 ? 0.5f : -0.5f));
}

int ZRKHelper::diffDateWithTimestamp(int64_t t1, int64_t t2) { return diffDate(DateValueOf(t1), DateValueOf(t2)); }

// Picks an index with a chance in proportion to its weight. For {1, 0, 3} a draw of 1 passes index
// 0, leaving 0, passes the empty index 1 and stops at index 2. An empty or all-zero list gives 0,
// so callers must check for an empty list before indexing.
int ZRKHelper::GetRandomByWeight(const std::vector<int>& weights) {
    // A negative weight counts as 0, so the walk below always lands on a weighted index.
    int64_t total = 0;
    for (int w : weights) total += std::max(w, 0);
    if (total <= 0) return 0;
    int r = platform::Engine::Get().RandomInt(0, static_cast<int>(std::min<int64_t>(total, INT_MAX)));
    for (size_t i = 0; i < weights.size(); ++i) {
        int w = std::max(weights[i], 0);
        if (w > r) return static_cast<int>(i);
        r -= w;
    }
    return static_cast<int>(weights.size()) - 1;
}

// Draws one of sampleNum equal slots and succeeds when it falls below the scaled count: 0.25 of
// 100 succeeds for indices 0 to 24. Chances are only as fine as one slot, so 0.25 of 2 succeeds
// half the time.
bool ZRKHelper::GetRandomResult(float scale, int sampleNum) {
    if (scale < 0.f || scale > 1.f) return false;
    int index = GetRandomByWeight(std::vector<int>(static_cast<size_t>(std::max(sampleNum, 0)), 1));
    return static_cast<float>(sampleNum) * scale > static_cast<float>(index);
}

// Reads exactly `count` comma-separated numbers, allowing spaces around each. On failure `out` may
// already hold the earlier fields, so callers must discard it.
bool ZRKHelper::ParseFloats(const std::string& text, float* out, size_t count) {
    size_t start = 0;
    for (size_t i = 0; i < count; ++i) {
        // The last field runs to the end of the text, so a surplus ",4" stays in it and fails the
        // full-match check below.
        size_t end = i + 1 < count ? text.find(',', start) : text.size();
        if (end == std::string::npos) return false;
        size_t b = text.find_first_not_of(' ', start), e = text.find_last_not_of(' ', end - 1);
        // Rejects an empty or blank field, whose first non-space lies at or past the comma.
        if (b == std::string::npos || b >= end) return false;
        auto [ptr, ec] = std::from_chars(text.data() + b, text.data() + e + 1, out[i]);
        if (ec != std::errc() || ptr != text.data() + e + 1) return false;
        start = end + 1;
    }
    return true;
}

platform::Vec3 ZRKHelper::String2Vector(const std::string& text) {
    float v[3] = {};
    if (!ParseFloats(text, v, 3)) {
        ZRKTools::LogError("string to vector failed, str : {0}", text);
        return {};
    }
    return {v[0], v[1], v[2]};
}

platform::Vec2 ZRKHelper::String2Vector2(const std::string& text) {
    float v[2] = {};
    if (!ParseFloats(text, v, 2)) {
        ZRKTools::LogError("string to vector2 failed, str : {0}", text);
        return {};
    }
    return {v[0], v[1]};
}

void ZRKHelper::SetRenderQueue(platform::Node* node, int queue) {
    if (!node) return;
    // Each widget gets the same depth, so differences in depth within the subtree are lost.
    for (platform::Widget* widget : node->GetComponentsInChildren<platform::Widget>(true)) widget->depth = queue;
}

// With value 2147483640 and inc 10 only 7 fits, so value becomes 2147483647 and the result is
// false.
bool ZRKHelper::AddClamped(int& value, int64_t inc) {
    constexpr int64_t low = std::numeric_limits<int>::min(), high = std::numeric_limits<int>::max();
    // The room left before a limit, computed in 64 bits where it cannot overflow.
    const bool fits = inc >= 0 ? inc <= high - value : inc >= low - value;
    value = fits ? static_cast<int>(value + inc) : static_cast<int>(inc >= 0 ? high : low);
    return fits;
}

bool ZRKHelper::removeFile(const std::string& path) {
    std::error_code ec;
    // A file that does not exist is not an error here, so removing it twice returns true both
    // times.
    std::filesystem::remove(path, ec);
    if (ec) {
        ZRKTools::LogError("remove file error, file : {0} , exception : {1}", path, ec.message());
        return false;
    }
    return true;
}

bool ZRKHelper::copyFile(const std::string& src, const std::string& dst) {
    std::error_code ec;
    // An existing target is replaced; the target's folder must already exist.
    std::filesystem::copy_file(src, dst, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) {
        ZRKTools::LogError("copy file error, source file : {0} , target file : {1} ,exception : {2}", src, dst,
                           ec.message());
        return false;
    }
    return true;
}

std::string ZRKHelper::getSavePath() { return platform::Engine::Get().PersistentDataPath() + "/"; }

// A quadratic curve over three points whose weights sum to 1: at t = 0.5 they are 0.25, 0.5 and
// 0.25. It starts at p0 and ends at p2, while p1 only pulls it.
platform::Vec3 ZRKHelper::CalculateCubicBezierPoint(float t, platform::Vec3 p0, platform::Vec3 p1, platform::Vec3 p2) {
    float u = 1.f - t;
    return p0 * (u * u) + p1 * (2.f * u * t) + p2 * (t * t);
}

// Both ends are included: n = 5 samples t at 0, 0.25, 0.5, 0.75 and 1. Steps are even in t, not in
// distance, and n of 0 or less gives an empty path.
std::vector<platform::Vec3> ZRKHelper::GetFlyPath(platform::Vec3 from, platform::Vec3 ctrlPt, platform::Vec3 to,
                                                  int n) {
    std::vector<platform::Vec3> path;
    for (int i = 0; i < n; ++i) {
        // A single point is the start, not 0/0.
        float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.f;
        path.push_back(CalculateCubicBezierPoint(t, from, ctrlPt, to));
    }
    return path;
}
