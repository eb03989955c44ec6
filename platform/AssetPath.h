#pragma once
#include <string>
#include <string_view>

namespace platform {

// Turns an asset name from data (sprite, clip) into a file under its folder. Names come from
// templates and scripts, so one that would leave the folder is refused.
class AssetPath {
public:
    // <root>/<folder>/<name><extension>, or "" when the name is empty, absolute or climbs out.
    static std::string Resolve(const std::string& root, std::string_view folder, std::string_view name,
                               std::string_view extension);
    static bool SafeName(std::string_view name);
};

}  // namespace platform
