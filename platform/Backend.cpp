/*
 * Gives back-ends their default wait and refused window picture, and works out the UI area in
 * design units.
 */
#include "platform/Backend.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace platform {

void Backend::Wait(double seconds) {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

bool Backend::WindowShot(Node*, const std::string& path) {
    Log::Write(LogLevel::Error, fmt::format("No window to take a picture of for {}", path));
    return false;
}

Vec2 Backend::ScreenSize() const {
    Vec2 window = WindowSize();
    // Also keeps a zero scale out of the division below.
    if (window.x <= 0 || window.y <= 0) return {DESIGN_WIDTH, DESIGN_HEIGHT};
    float scale = std::min(window.x / DESIGN_WIDTH, window.y / DESIGN_HEIGHT);
    // A window three times the design width and twice its height has scale 2, giving 1.5 design
    // widths. A narrower window keeps the design width.
    return {std::max(DESIGN_WIDTH, window.x / scale), DESIGN_HEIGHT};
}

}  // namespace platform
