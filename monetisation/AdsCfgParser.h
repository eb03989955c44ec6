#pragma once
#include <string>
#include <vector>

// Parser of the ad weight and ratio strings: decimal numbers joined by ",".
class AdsCfgParser {
public:
    // -1 for an empty token or one with anything but the digits 0-9.
    static int parseNumber(const std::string& token);
    // The parts between `flag`, each trimmed of white space; empty parts are kept.
    static std::vector<std::string> spiltByFlag(const std::string& listStr, char flag);
    // All or nothing: `valueList` changes only when every part is a number.
    static bool checkAndParse(const std::string& listStr, std::vector<int>& valueList);
};
