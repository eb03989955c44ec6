/*
 * Splits a separated string and turns its parts into non-negative numbers, with -1 free to signal
 * a bad token. checkAndParse builds on the other two methods and hands over its list only at the
 * end.
 */
#include "monetisation/AdsCfgParser.h"

#include <algorithm>
#include <cctype>
#include <climits>

int AdsCfgParser::parseNumber(const std::string& token) {
    if (token.empty() || !std::all_of(token.begin(), token.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    long long value = 0;
    // Clamping at each digit keeps the sum far inside long long, so "99999999999" gives INT_MAX.
    for (char c : token) value = std::min<long long>(value * 10 + (c - '0'), INT_MAX);
    return static_cast<int>(value);
}

std::vector<std::string> AdsCfgParser::spiltByFlag(const std::string& listStr, char flag) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t end = listStr.find(flag, start);
        std::string part = listStr.substr(start, end == std::string::npos ? std::string::npos : end - start);
        auto notSpace = [](unsigned char c) { return !std::isspace(c); };
        part.erase(part.begin(), std::find_if(part.begin(), part.end(), notSpace));
        part.erase(std::find_if(part.rbegin(), part.rend(), notSpace).base(), part.end());
        parts.push_back(part);
        // The last part is added before returning, so an empty string yields one empty part and
        // callers may read element 0. "1, 2," gives "1", "2" and "", which checkAndParse refuses.
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

bool AdsCfgParser::checkAndParse(const std::string& listStr, std::vector<int>& valueList) {
    if (listStr.empty()) return false;
    std::vector<int> values;
    for (const std::string& part : spiltByFlag(listStr, ',')) {
        int v = parseNumber(part);
        if (v < 0) return false;
        values.push_back(v);
    }
    valueList = std::move(values);
    return true;
}
