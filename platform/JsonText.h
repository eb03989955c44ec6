#pragma once
#include <nlohmann/json.hpp>

#include <string_view>

namespace platform {

// JSON text read into nlohmann's tree by a SIMD scanner: scanning took most of the time of
// loading a template or a configuration document. A text the scanner refuses is read again by
// nlohmann's own parser, so that any input gives nlohmann's result or error: a repeated key keeps
// its last value, a non-negative integer is unsigned, and a malformed text throws
// nlohmann::json::parse_error.
class JsonText {
public:
    static nlohmann::json Parse(std::string_view text);
};

}  // namespace platform
