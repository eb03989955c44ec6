/*
 * Turns whichever type a Value holds into text, picking the conversion at compile time.
 */
#include "platform/Value.h"

#include <fmt/format.h>

namespace platform {

std::string ValueToString(const Value& v) {
    return std::visit(
        [](const auto& x) -> std::string {
            using X = std::decay_t<decltype(x)>;
            // Strings come back unquoted, so the text "true" and the bool true read alike.
            if constexpr (std::is_same_v<X, std::string>)
                return x;
            else if constexpr (std::is_same_v<X, bool>)
                return x ? "true" : "false";
            else
                return fmt::format("{}", x);
        },
        v);
}

}  // namespace platform
