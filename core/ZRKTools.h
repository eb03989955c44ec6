#pragma once
#include <fmt/format.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "core/ZRKLogType.h"

// The error a failed assertion raises; nothing in the game catches it, so the current
// operation or task ends (the engine logs it at the frame boundary).
class AssertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ZRKTools {
public:
    static void Assert(bool condition) { Assert(condition, ""); }

    // The message is only made into a string on failure: assertions sit on paths such as reading
    // every number of the level table.
    template <typename... A>
    static void Assert(bool condition, std::string_view msg, A&&... args) {
        if (condition) return;
        throw AssertError(msg.empty() ? "Assert:" : Format(std::string(msg), std::forward<A>(args)...));
    }

    template <typename... A>
    static void Log(const std::string& msg, A&&... args) {
        Log(Format(msg, std::forward<A>(args)...), ZRKLogType::eLog);
    }
    template <typename... A>
    static void LogWarning(const std::string& msg, A&&... args) {
        Log(Format(msg, std::forward<A>(args)...), ZRKLogType::eLogWarning);
    }
    template <typename... A>
    static void LogError(const std::string& msg, A&&... args) {
        Log(Format(msg, std::forward<A>(args)...), ZRKLogType::eLogError);
    }

    static void Log(const std::string& text, ZRKLogType logType);

    // "{0}"-style formatting; a message that does not format is logged as it stands.
    template <typename... A>
    static std::string Format(const std::string& msg, A&&... args) {
        if constexpr (sizeof...(A) == 0) {
            return msg;
        } else {
            try {
                return fmt::format(fmt::runtime(msg), std::forward<A>(args)...);
            } catch (const fmt::format_error&) {
                return msg;
            }
        }
    }
};
