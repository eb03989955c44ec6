#pragma once
#include <optional>
#include <vector>

// The rule set in force: which day an opportunity may show ads from, and the share of
// opportunities shown per play-time band (percentages), per game day.
struct AdsRuleData {
    int abTestFlag = 0;  // rules apply when at least 1
    std::optional<std::vector<int>> appearDay;
    std::vector<int> expectAdsShowNum;
    std::vector<int> showScale1, showScale2, showScale3, showScale4;
};
