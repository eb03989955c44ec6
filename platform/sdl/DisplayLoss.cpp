#include "platform/sdl/DisplayLoss.h"

#include <SDL.h>
#include <X11/Xlib.h>

#include <atomic>
#include <cstring>

#include "platform/Log.h"

namespace platform {
namespace {
std::atomic<bool> gLost{false};
XIOErrorHandler gPrevious = nullptr;

int OnConnectionLost(Display* display) {
    gLost = true;
    Log::Write(LogLevel::Error, "The display's connection was lost: the game quits, its progress kept");
    // Xlib's own (or SDL's) handler ends the process; returning would do the same.
    return gPrevious ? gPrevious(display) : 0;
}
}  // namespace

void DisplayLoss::Watch() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return;
    XIOErrorHandler previous = XSetIOErrorHandler(OnConnectionLost);
    if (previous != OnConnectionLost) gPrevious = previous;
}

bool DisplayLoss::Happened() { return gLost; }

}  // namespace platform
