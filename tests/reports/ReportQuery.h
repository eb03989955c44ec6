/*
 * Builds the request targets that the report tests send. A test takes a valid query from one of
 * the two factories, may then overwrite its public fields to spoil it, and asks for the target
 * last, since the values are joined and encoded only at that point.
 */
#pragma once
#include <httplib.h>

#include <string>
#include <vector>

// Report requests as the game builds them, with values a test can change one by one.
struct ReportQuery {
    std::string table = "android_plotWise";
    std::string token = "dev-1";
    // Fourteen digits from year to second, here 2026-12-24 01:30:00. Target() adds this field
    // without encoding it.
    std::string time = "20261224013000";
    std::string device = "Desktop";
    std::vector<std::string> values;

    // version, install days, flowers, chapter, level, result, duration, hint, then the rest.
    static ReportQuery Level(int chapter, int level, int result, int duration = 30, int hint = 0,
                             const std::string& token = "dev-1") {
        ReportQuery q;
        q.token = token;
        // The order is the format: 29 values, which tests change by index, such as 5 for the
        // result and 21 for the quoted level name.
        q.values = {"1000",
                    "0",
                    "3",
                    std::to_string(chapter),
                    std::to_string(level),
                    std::to_string(result),
                    std::to_string(duration),
                    std::to_string(hint),
                    "0",
                    "0",
                    "4",
                    "1",
                    "6",
                    "0",
                    "0",
                    "120",
                    "0",
                    "0",
                    "0",
                    "0",
                    "-1",
                    chapter == 10001 ? "''" : "'0102'",
                    "-1",
                    "-1",
                    "-1",
                    "-1",
                    "-1",
                    "-1",
                    "-1"};
        return q;
    }
    static ReportQuery Recharge(int payment, const std::string& money, int unlockChapter = 0) {
        ReportQuery q;
        q.table = "android_plotwise_recharge";
        // A purchase has 14 values. The price is passed as text so that a test can send something
        // that is no number.
        q.values = {"1000", "0",  "3",  "1",  "2", std::to_string(payment), money, std::to_string(unlockChapter), "-1",
                    "-1",   "-1", "-1", "-1", "-1"};
        return q;
    }

    std::string Option() const {
        std::string o;
        // The comma goes before every value but the first, so {"1", "2"} gives "1,2". A comma
        // inside a value is not escaped and would read as one more value.
        for (size_t i = 0; i < values.size(); ++i) o += (i ? "," : "") + values[i];
        return o;
    }
    std::string Target() const {
        return "/apns/app_analyse6.php?table=" + httplib::detail::encode_query_param(table) +
               "&token=" + httplib::detail::encode_query_param(token) + "&time=" + time +
               "&channel=GooglePlay&lang=English&device=" + httplib::detail::encode_query_param(device) +
               "&option=" + httplib::detail::encode_query_param(Option());
    }
};
