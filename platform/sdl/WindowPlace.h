#pragma once
#include <optional>
#include <string>

namespace platform {

// Where the window was and how large, kept in the data folder between runs.
struct WindowPlace {
    int x = 0, y = 0, width = 0, height = 0;
    bool fullscreen = false;

    // Empty when the file is missing; bad content is logged and ignored.
    static std::optional<WindowPlace> Read(const std::string& path);
    // Written whole: a temporary file, then renamed over the old one.
    bool Write(const std::string& path) const;
};

}  // namespace platform
