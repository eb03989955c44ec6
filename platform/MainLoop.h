#pragma once
#include <functional>
#include <string>

#include "platform/FrameTimes.h"

namespace platform {

class Engine;

// The one main loop of every back-end: events → a frame → its picture, until the window closes
// or the game asks to quit; F12 saves a screenshot. A window steps by the measured frame time,
// paced by the back-end (the display, or slower while hidden), and under the engine's frame
// budget runs several frames per picture; a headless run steps by a fixed step as fast as the
// CPU allows. The caller sends the quit notification after.
class MainLoop {
public:
    struct Options {
        float maxDeltaTime = 0.1f;     // a stall (dragging the window, a breakpoint) steps at most this
        float fixedDeltaTime = 0;      // > 0: every frame steps exactly this (deterministic runs)
        int maxFrames = 0;             // 0 = until closed
        std::string screenshotFolder;  // "" = "Screenshots" in the persistent folder
        std::function<bool()> until;   // checked before each frame: true ends the loop (scripts)
    };
    // Runs on the engine's current back-end; returns the frame times of the run.
    static FrameTimes Run(Engine& engine, const Options& options);
    // Where F12 writes: <folder>/screenshot-<yyyyMMdd-HHmmss>-<frame>.png.
    static std::string ScreenshotPath(const std::string& folder, double epochSeconds, int frame);
};

}  // namespace platform
