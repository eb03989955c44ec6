#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// A value passed to a method called by name (screen arguments, UI method calls).
using Value = std::variant<int, int64_t, float, double, bool, std::string>;
using Args = std::vector<Value>;

// Typed read of an argument with a fallback; numbers convert between each other.
template <typename T>
T ArgAs(const Args& args, size_t index, T fallback = T{}) {
    if (index >= args.size()) return fallback;
    const Value& v = args[index];
    if (const T* p = std::get_if<T>(&v)) return *p;
    if constexpr (std::is_arithmetic_v<T>) {
        return std::visit(
            [&](const auto& x) -> T {
                using X = std::decay_t<decltype(x)>;
                if constexpr (std::is_arithmetic_v<X>)
                    return static_cast<T>(x);
                else
                    return fallback;
            },
            v);
    } else {
        return fallback;
    }
}

std::string ValueToString(const Value& v);

}  // namespace platform
