#pragma once
#include <map>
#include <optional>
#include <string>

#include "reports/Report.h"

// Checks a request of the game's report address and turns it into a report. Anything that
// the game does not send (an unknown table, a wrong number of values, a value of the wrong
// kind, text outside the plain characters, an oversized query) is refused with a reason.
class ReportParser {
public:
    static constexpr const char* LEVEL_TABLE = "android_plotWise";
    static constexpr const char* RECHARGE_TABLE = "android_plotwise_recharge";
    static constexpr size_t MAX_QUERY_LENGTH = 2048;

    struct Outcome {
        std::optional<Report> report;
        std::string reason;  // why it was refused, when it was
    };

    // `params` are the decoded query parameters; `queryLength` the raw query's length.
    static Outcome Parse(const std::multimap<std::string, std::string>& params, size_t queryLength);
};
