/*
 * Turns a report into the row of text values that a store binds to its insert, in the order of the
 * COLUMNS list.
 */
#include "reports/ReportSchema.h"

#include <fmt/format.h>

namespace {
// An unset value stays unset, so a store can write NULL and keep it apart from a real 0.
template <typename T>
std::optional<std::string> Text(const std::optional<T>& value) {
    if (!value) return std::nullopt;
    return fmt::format("{}", *value);
}
}  // namespace

std::vector<std::optional<std::string>> ReportSchema::Values(const Report& r) {
    return {std::to_string(r.receivedAt),
            r.table,
            r.token,
            r.sentTime,
            r.channel,
            r.lang,
            r.device,
            r.option,
            std::to_string(r.chapter),
            std::to_string(r.level),
            Text(r.result),
            Text(r.duration),
            Text(r.hint),
            Text(r.payment),
            Text(r.payMoney),
            Text(r.unlockChapter)};
}
