#pragma once
#include <optional>
#include <string>
#include <vector>

#include "reports/Report.h"

// The reports table, the same for every store: the request's fields, the whole option text,
// and the typed values the dashboard reads (empty where a kind of report has none).
namespace ReportSchema {

inline constexpr const char* COLUMNS =
    "received_at, report_table, token, sent_time, channel, lang, device, option_text, chapter, level, result, "
    "duration, hint, payment, pay_money, unlock_chapter";
inline constexpr int COLUMN_COUNT = 16;

inline constexpr const char* LEVEL_ROWS =
    "SELECT chapter, level, result, duration, hint, token FROM reports WHERE result IS NOT NULL";
inline constexpr const char* PURCHASE_ROWS =
    "SELECT received_at, payment, unlock_chapter, pay_money FROM reports WHERE payment IS NOT NULL";
inline constexpr const char* COUNT = "SELECT count(*) FROM reports";

// A report's values in the order of COLUMNS, as text; empty for a missing value.
std::vector<std::optional<std::string>> Values(const Report& report);

}  // namespace ReportSchema
