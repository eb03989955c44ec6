/*
 * Turns floats and vectors into text through std::to_chars, which ignores the locale, so the
 * decimal separator is a point everywhere. Vector components are joined by commas and list entries
 * by "|".
 */
#include "tools/NumberText.h"

#include <charconv>

std::string NumberText::Float(float v) {
    if (v == 0) v = 0;  // no "-0"
    char buf[32];
    // General format switches to an exponent for large values: 10000000 becomes "1e+07".
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 7);
    return ec == std::errc() ? std::string(buf, end) : "0";
}

std::string NumberText::Vector(platform::Vec3 v) { return Float(v.x) + "," + Float(v.y) + "," + Float(v.z); }

std::string NumberText::Vector(platform::Vec2 v) { return Float(v.x) + "," + Float(v.y); }

namespace {
template <typename T>
std::string Join(const std::vector<T>& list) {
    std::string out;
    for (size_t i = 0; i < list.size(); ++i) out += (i ? "|" : "") + NumberText::Vector(list[i]);
    return out;
}
}  // namespace

std::string NumberText::VectorList(const std::vector<platform::Vec3>& list) { return Join(list); }

std::string NumberText::VectorList(const std::vector<platform::Vec2>& list) { return Join(list); }
