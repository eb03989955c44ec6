#pragma once
#include <cstdint>
#include <optional>
#include <string>

// One accepted report: the request's fields, the whole option text, and the values the
// dashboard reads, typed. Level values are empty for a purchase and the other way round.
struct Report {
    std::string table;
    std::string token;
    std::string sentTime;  // the game's local time, yyyyMMddhhmmss
    std::string channel;
    std::string lang;
    std::string device;
    std::string option;
    int64_t receivedAt = 0;  // milliseconds since 1970, when the collector accepted it
    int chapter = 0;
    int level = 0;
    std::optional<int> result;  // level reports: 0 quit, 1 home quit, 2 pass
    std::optional<int> duration;
    std::optional<int> hint;
    std::optional<int> payment;  // purchase reports: product id, 0 for a chapter unlock
    std::optional<double> payMoney;
    std::optional<int> unlockChapter;
};
