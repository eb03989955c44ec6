/*
 * Folds the stored reports into totals per level and per day, and writes those totals out as CSV.
 * Read goes through the store twice, with a callback for each row: level rows gather in a map
 * keyed by chapter and level, purchase rows in a map keyed by UTC date. The ordered maps give both
 * vectors their sorted order, so no sort follows. The CSV methods only format what Read has
 * gathered.
 */
#include "reports/DashboardData.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstddef>
#include <ctime>
#include <map>
#include <set>

namespace {

// Tokens go into sets, so a device that tries a level five times and passes twice counts as five
// attempts, one player and one passed player.
struct LevelTally {
    std::set<std::string> players, passed;
    std::vector<int> passDurations;
    int attempts = 0, hints = 0, quits = 0, homeQuits = 0;
};

// Takes its own copy because nth_element reorders it. For {30, 10, 20, 40} mid is 2, upper is 30,
// lower is 20 and the median is 25.
std::optional<double> Median(std::vector<int> values) {
    if (values.empty()) return std::nullopt;
    const auto mid = static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), values.begin() + mid, values.end());
    const int upper = values[static_cast<size_t>(mid)];
    if (values.size() % 2) return upper;
    // After nth_element nothing before mid is greater than upper, so the largest value there is
    // the other middle one.
    const int lower = *std::max_element(values.begin(), values.begin() + mid);
    return (lower + upper) / 2.0;
}

std::string UtcDate(int64_t millis) {
    const std::time_t seconds = millis / 1000;
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    return fmt::format("{:04}-{:02}-{:02}", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

}  // namespace

DashboardData DashboardData::Read(ReportStore& store) {
    std::map<std::pair<int, int>, LevelTally> tallies;
    store.ReadLevels([&](const ReportStore::LevelRow& row) {
        LevelTally& t = tallies[{row.chapter, row.level}];
        t.players.insert(row.token);
        ++t.attempts;
        t.hints += row.hint;
        if (row.result == 2) {
            t.passed.insert(row.token);
            t.passDurations.push_back(row.duration);
        }
        if (row.result == 0) ++t.quits;
        if (row.result == 1) ++t.homeQuits;
    });
    DashboardData data;
    for (auto& [key, t] : tallies)
        data.levels.push_back({key.first, key.second, static_cast<int>(t.players.size()),
                               static_cast<int>(t.passed.size()), t.attempts, Median(std::move(t.passDurations)),
                               t.hints, t.quits, t.homeQuits});
    std::map<std::string, Day> days;
    store.ReadPurchases([&](const ReportStore::PurchaseRow& row) {
        // The day is created before the row is sorted into a kind, so a day whose rows count as
        // neither still appears, with zeros.
        Day& day = days[UtcDate(row.receivedAt)];
        if (row.payment > 0) {
            ++day.purchases;
            day.revenue += row.payMoney;
        } else if (row.unlockChapter > 0) {
            ++day.unlocks;
        }
    });
    for (auto& [date, day] : days) {
        day.date = date;
        data.days.push_back(day);
    }
    return data;
}

std::string DashboardData::FunnelCsv() const {
    std::string csv =
        "chapter,level,players,passed_players,pass_rate,median_duration_s,attempts,hints,quits,home_quits\n";
    // The pass rate is written as a fraction, 1 of 3 as 0.3333, and the median stays blank when
    // nobody passed.
    for (const Level& l : levels)
        csv += fmt::format("{},{},{},{},{:.4f},{},{},{},{},{}\n", l.chapter, l.level, l.players, l.passedPlayers,
                           l.PassRate(), l.medianDuration ? fmt::format("{}", *l.medianDuration) : "", l.attempts,
                           l.hints, l.quits, l.homeQuits);
    return csv;
}

std::string DashboardData::PurchasesCsv() const {
    std::string csv = "date,purchases,revenue_usd,chapter_unlocks\n";
    for (const Day& d : days) csv += fmt::format("{},{},{:.2f},{}\n", d.date, d.purchases, d.revenue, d.unlocks);
    return csv;
}
