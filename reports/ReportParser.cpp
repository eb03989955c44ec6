/*
 * Turns the decoded query parameters into a typed Report or a reason for refusing them. Parse
 * checks the common fields first, then splits the option text at its commas and passes the values
 * to the filler for the report's table. Any check that fails throws a Refusal, which Parse catches
 * and returns as the outcome's reason, so the helpers need no error results of their own.
 */
#include "reports/ReportParser.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

namespace {

constexpr size_t LEVEL_VALUES = 29;
constexpr size_t RECHARGE_VALUES = 14;
constexpr size_t LEVEL_NAME_INDEX = 21;
constexpr size_t RECHARGE_MONEY_INDEX = 6;
constexpr size_t MAX_FIELD_LENGTH = 128;

struct Refusal {
    std::string reason;
};

// Empty pieces are kept: "1,,2" gives three parts and an empty text gives one. The check on the
// number of values depends on this. For the last part end is npos, and substr cuts the oversized
// count at the end of the text.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(sep, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

// The whole text has to be consumed, so "12x", " 12" and "+12" are refused, as is a number that
// does not fit an int. The message counts values from 1, the index from 0.
int ParseInt(const std::string& text, size_t index) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end)
        throw Refusal{"option value " + std::to_string(index + 1) + " is not an integer"};
    return value;
}

double ParseMoney(const std::string& text, size_t index) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars also reads "inf" and "nan" as doubles, hence the test for a finite value.
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value) || value < 0)
        throw Refusal{"option value " + std::to_string(index + 1) + " is not a price"};
    return value;
}

// A level name is the chapter and the level as digits, between single quotes; empty for a daily level.
void CheckLevelName(const std::string& text) {
    // The length test stops a single quote mark from serving as both the opening and the closing
    // one. Two quotes with nothing between them pass, which is the form of a daily level.
    const bool quoted = text.size() >= 2 && text.front() == '\'' && text.back() == '\'';
    const std::string inner = quoted ? text.substr(1, text.size() - 2) : "";
    if (!quoted || inner.size() > 16 || inner.find_first_not_of("0123456789") != std::string::npos)
        throw Refusal{"option value 22 is not a quoted level name"};
}

// Letters, digits and a few separators: what tokens, device names and channels are made of.
bool IsPlain(const std::string& text) {
    // The unsigned type matters: isalnum is undefined for negative values, which a plain char can
    // hold for bytes above 127.
    for (unsigned char c : text)
        if (!std::isalnum(c) && std::string_view(" ._-:/()+").find(static_cast<char>(c)) == std::string_view::npos)
            return false;
    return true;
}

std::string Field(const std::multimap<std::string, std::string>& params, const std::string& name, bool plain,
                  size_t maxLength = MAX_FIELD_LENGTH) {
    // A repeated parameter is refused as well as an absent one, so there is no question of which
    // value counts.
    if (params.count(name) != 1) throw Refusal{"one \"" + name + "\" is needed"};
    const std::string& value = params.find(name)->second;
    if (value.size() > maxLength) throw Refusal{"\"" + name + "\" is too long"};
    if (plain && !IsPlain(value)) throw Refusal{"\"" + name + "\" holds characters that are not allowed"};
    return value;
}

void FillLevel(Report& r, const std::vector<std::string>& v) {
    if (v.size() != LEVEL_VALUES) throw Refusal{"a level report has 29 option values, not " + std::to_string(v.size())};
    // Checks all the values, though only a few are stored as typed fields, so a malformed one
    // anywhere refuses the report. The level name is left out because its quotes would fail as an
    // integer.
    for (size_t i = 0; i < v.size(); ++i)
        if (i != LEVEL_NAME_INDEX) ParseInt(v[i], i);
    CheckLevelName(v[LEVEL_NAME_INDEX]);
    r.chapter = ParseInt(v[3], 3);
    r.level = ParseInt(v[4], 4);
    r.result = ParseInt(v[5], 5);
    if (*r.result < 0 || *r.result > 2) throw Refusal{"option value 6 is not a level result"};
    r.duration = ParseInt(v[6], 6);
    r.hint = ParseInt(v[7], 7);
}

// Leaves result, duration and hint empty. The stored NULL in result keeps purchases out of the
// level query, just as the empty payment of a level report keeps it out of the purchase query.
void FillRecharge(Report& r, const std::vector<std::string>& v) {
    if (v.size() != RECHARGE_VALUES)
        throw Refusal{"a purchase report has 14 option values, not " + std::to_string(v.size())};
    for (size_t i = 0; i < v.size(); ++i)
        if (i != RECHARGE_MONEY_INDEX) ParseInt(v[i], i);
    r.chapter = ParseInt(v[3], 3);
    r.level = ParseInt(v[4], 4);
    r.payment = ParseInt(v[5], 5);
    r.payMoney = ParseMoney(v[RECHARGE_MONEY_INDEX], RECHARGE_MONEY_INDEX);
    r.unlockChapter = ParseInt(v[7], 7);
}

}  // namespace

ReportParser::Outcome ReportParser::Parse(const std::multimap<std::string, std::string>& params, size_t queryLength) {
    try {
        if (queryLength > MAX_QUERY_LENGTH) throw Refusal{"the query is too long"};
        Report r;
        r.table = Field(params, "table", true);
        if (r.table != LEVEL_TABLE && r.table != RECHARGE_TABLE) throw Refusal{"unknown table \"" + r.table + "\""};
        r.token = Field(params, "token", true);
        r.sentTime = Field(params, "time", true);
        if (r.sentTime.size() != 14 || r.sentTime.find_first_not_of("0123456789") != std::string::npos)
            throw Refusal{"\"time\" is not yyyyMMddhhmmss"};
        r.channel = Field(params, "channel", true);
        r.lang = Field(params, "lang", true);
        r.device = Field(params, "device", true);
        // Exempt from the plain-character test because its commas and quotes would fail it; the
        // fillers check the content value by value instead. Its limit is that of the whole query,
        // as it holds many values.
        r.option = Field(params, "option", false, MAX_QUERY_LENGTH);
        const std::vector<std::string> values = Split(r.option, ',');
        if (r.table == LEVEL_TABLE)
            FillLevel(r, values);
        else
            FillRecharge(r, values);
        // receivedAt is still 0 here; the caller sets it once the report is accepted.
        return {std::move(r), {}};
    } catch (const Refusal& refusal) {
        return {std::nullopt, refusal.reason};
    }
}
