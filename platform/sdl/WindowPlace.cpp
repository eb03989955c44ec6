/*
 * Saves and restores the window's place as one line of five numbers: x, y, width, height and
 * fullscreen as 0 or 1. Read accepts a file only as a whole, so a caller never gets a half-filled
 * place.
 */
#include "platform/sdl/WindowPlace.h"

#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Log.h"

namespace platform {
namespace {
constexpr int MIN_SIZE = 120;
constexpr int MAX_SIZE = 16384;
constexpr int MAX_OFFSET = 65536;
}  // namespace

std::optional<WindowPlace> WindowPlace::Read(const std::string& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    WindowPlace p;
    int fullscreen = 0;
    std::string rest;
    std::istringstream words(text.str());
    // Reading a sixth word must fail: "10 20 800 600 0" passes, the same line with anything after
    // it does not. A width of 100 is refused too, being under MIN_SIZE.
    bool ok = static_cast<bool>(words >> p.x >> p.y >> p.width >> p.height >> fullscreen) && !(words >> rest) &&
              p.width >= MIN_SIZE && p.width <= MAX_SIZE && p.height >= MIN_SIZE && p.height <= MAX_SIZE &&
              std::abs(p.x) <= MAX_OFFSET && std::abs(p.y) <= MAX_OFFSET && (fullscreen == 0 || fullscreen == 1);
    if (!ok) {
        Log::Write(LogLevel::Warning, fmt::format("Window place ignored, bad content: {}", path));
        return std::nullopt;
    }
    p.fullscreen = fullscreen == 1;
    return p;
}

bool WindowPlace::Write(const std::string& path) const {
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << fmt::format("{} {} {} {} {}\n", x, y, width, height, fullscreen ? 1 : 0);
        // Flushing brings out write errors while the old file is still untouched.
        if (!out.flush()) {
            Log::Write(LogLevel::Warning, fmt::format("Window place not saved: {}", temp));
            return false;
        }
    }
    std::error_code ec;
    // The stream was closed at the end of the block above, so the complete file is what gets
    // renamed.
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        Log::Write(LogLevel::Warning, fmt::format("Window place not saved: {}: {}", path, ec.message()));
        // This reuses ec, so the rename's message has to be logged first.
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace platform
