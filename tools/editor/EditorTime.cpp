/*
 * Formats the current local time as a sortable stamp of fixed-width fields.
 */
#include "tools/editor/EditorTime.h"

#include <fmt/format.h>

#include <chrono>
#include <ctime>

std::string EditorTime::Stamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // Microseconds within the current second, cut to four digits: 123456 becomes 1234.
    const auto fraction = duration_cast<microseconds>(now.time_since_epoch()).count() % 1000000 / 100;
    return fmt::format("{:04}-{:02}-{:02} {:02}-{:02}-{:02}-{:04}", local.tm_year + 1900, local.tm_mon + 1,
                       local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, fraction);
}
