/*
 * Checks the report parser directly, with no server and no store. A ReportQuery is turned into a
 * URL, cut back to the text after its question mark, and decoded by httplib into the parameters
 * that the parser takes together with the length of the text. The tests cover the typed values
 * read from level and purchase reports, the reason given with each refusal, and a field that is
 * repeated or missing.
 */
#include <gtest/gtest.h>

#include "reports/ReportParser.h"
#include "tests/reports/ReportQuery.h"

namespace {

ReportParser::Outcome Parse(const ReportQuery& q) {
    httplib::Request req;
    const std::string target = q.Target();
    // The length passed on below is that of this text, still percent-encoded, not that of the
    // decoded values.
    const std::string query = target.substr(target.find('?') + 1);
    httplib::detail::parse_query_text(query, req.params);
    return ReportParser::Parse(req.params, query.size());
}

TEST(ReportParserTest, ReadsTheTypedValuesOfBothKinds) {
    const auto level = Parse(ReportQuery::Level(3, 12, 2, 45, 1));
    ASSERT_TRUE(level.report) << level.reason;
    EXPECT_EQ(level.report->chapter, 3);
    EXPECT_EQ(level.report->level, 12);
    EXPECT_EQ(level.report->result, 2);
    EXPECT_EQ(level.report->duration, 45);
    EXPECT_EQ(level.report->hint, 1);
    EXPECT_FALSE(level.report->payment);

    // For chapter 10001 ReportQuery sends the level name as an empty pair of quotes, so this shows
    // that an empty name is accepted.
    const auto daily = Parse(ReportQuery::Level(10001, 4, 0));
    ASSERT_TRUE(daily.report) << daily.reason;

    const auto purchase = Parse(ReportQuery::Recharge(3, "4.99"));
    ASSERT_TRUE(purchase.report) << purchase.reason;
    EXPECT_EQ(purchase.report->payment, 3);
    EXPECT_DOUBLE_EQ(*purchase.report->payMoney, 4.99);
    EXPECT_EQ(purchase.report->unlockChapter, 0);
    // The fields of the other kind of report stay unset: a purchase has no result, just as a level
    // report has no payment.
    EXPECT_FALSE(purchase.report->result);
}

TEST(ReportParserTest, RefusesWhatTheGameNeverSendsWithAReason) {
    struct Case {
        const char* what;
        ReportQuery query;
        const char* reason;
    };
    // Each case takes a new, valid query and then damages one thing in it, so the reason can only
    // come from that change.
    auto level = [] { return ReportQuery::Level(1, 2, 2); };
    std::vector<Case> cases;
    cases.push_back({"unknown table", level(), "unknown table"});
    cases.back().query.table = "users";
    cases.push_back({"28 values", level(), "29 option values, not 28"});
    cases.back().query.values.pop_back();
    cases.push_back({"15 purchase values", ReportQuery::Recharge(1, "0.99"), "14 option values, not 15"});
    cases.back().query.values.push_back("-1");
    // Reasons count the option values from 1 while the vector counts from 0, so values[6], the
    // duration, is reported as value 7.
    cases.push_back({"word for a number", level(), "option value 7 is not an integer"});
    cases.back().query.values[6] = "ten";
    // All digits, but above 2147483647, the largest 32-bit int: the parser has to notice overflow
    // as well as stray letters.
    cases.push_back({"number too big", level(), "option value 1 is not an integer"});
    cases.back().query.values[0] = "99999999999";
    cases.push_back({"unknown result", level(), "not a level result"});
    cases.back().query.values[5] = "3";
    cases.push_back({"name unquoted", level(), "quoted level name"});
    cases.back().query.values[21] = "0102";
    cases.push_back({"SQL in the name", level(), "quoted level name"});
    cases.back().query.values[21] = "'x'); DROP TABLE reports; --'";
    cases.push_back({"SQL in the token", level(), "\"token\" holds characters"});
    cases.back().query.token = "a'; DELETE FROM reports; --";
    cases.push_back({"negative price", ReportQuery::Recharge(1, "-1"), "not a price"});
    // The standard text-to-double conversions accept "nan", so a successful conversion alone does
    // not make a price.
    cases.push_back({"price not a number", ReportQuery::Recharge(1, "nan"), "not a price"});
    cases.push_back({"bad time", level(), "\"time\" is not"});
    cases.back().query.time = "2026-12-24";
    cases.push_back({"oversized", level(), "too long"});
    cases.back().query.device = std::string(3000, 'x');
    for (const Case& c : cases) {
        const auto outcome = Parse(c.query);
        EXPECT_FALSE(outcome.report) << c.what;
        // Only a part of the reason is looked for, and the full text is printed on a mismatch.
        EXPECT_NE(outcome.reason.find(c.reason), std::string::npos) << c.what << ": " << outcome.reason;
    }
}

TEST(ReportParserTest, AFieldGivenTwiceOrMissingIsRefused) {
    httplib::Request req;
    const std::string target = ReportQuery::Level(1, 1, 2).Target();
    // The parameters are a multimap, so the second token is kept beside the first instead of
    // replacing it.
    std::string query = target.substr(target.find('?') + 1) + "&token=other";
    httplib::detail::parse_query_text(query, req.params);
    EXPECT_EQ(ReportParser::Parse(req.params, query.size()).reason, "one \"token\" is needed");
    // Erasing by key removes both tokens, so the next parse finds none and must give the same
    // reason as for two.
    req.params.erase("token");
    EXPECT_EQ(ReportParser::Parse(req.params, query.size()).reason, "one \"token\" is needed");
}

}  // namespace
