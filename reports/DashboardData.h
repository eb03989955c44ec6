#pragma once
#include <optional>
#include <string>
#include <vector>

#include "reports/ReportStore.h"

// What the dashboard shows, worked out from the stored reports: how players fare on each
// level (players who reached it, who passed it, how long a pass took, hints and quits) and
// the purchases of each day.
struct DashboardData {
    static constexpr int DAILY_CHAPTER = 10001;

    struct Level {
        int chapter = 0, level = 0;
        int players = 0;        // distinct devices with any report of the level
        int passedPlayers = 0;  // of those, the ones that passed it
        int attempts = 0;
        std::optional<double> medianDuration;  // seconds, over the passing attempts; none without one
        int hints = 0;
        int quits = 0;
        int homeQuits = 0;
        double PassRate() const { return players ? static_cast<double>(passedPlayers) / players : 0; }
    };
    struct Day {
        std::string date;  // yyyy-mm-dd, UTC
        int purchases = 0;
        double revenue = 0;
        int unlocks = 0;  // chapters unlocked with diamonds
    };

    std::vector<Level> levels;  // by chapter, then level
    std::vector<Day> days;      // oldest first

    static DashboardData Read(ReportStore& store);
    std::string FunnelCsv() const;
    std::string PurchasesCsv() const;
};
