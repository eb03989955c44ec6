/*
 * Hooks the screenshot and fullscreen keys onto the engine's input, then repeats poll, step,
 * present and wait until an end condition holds. Two time marks are kept apart: `last` runs from
 * step to step and feeds dt, while `frameStart` runs from picture to picture and feeds the budget,
 * the wait and the returned times.
 */
#include "platform/MainLoop.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <ctime>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace platform {

// Uses local time. In a UTC zone, second 0 and frame 12 give screenshot-19700101-000000-12.png;
// the frame number keeps two shots within one second apart.
std::string MainLoop::ScreenshotPath(const std::string& folder, double epochSeconds, int frame) {
    std::time_t t = static_cast<std::time_t>(epochSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    return fmt::format("{}/screenshot-{:%Y%m%d-%H%M%S}-{}.png", folder, local, frame);
}

FrameTimes MainLoop::Run(Engine& engine, const Options& options) {
    std::string folder =
        options.screenshotFolder.empty() ? engine.PersistentDataPath() + "/Screenshots" : options.screenshotFolder;
    // The folder is captured by value because the handler stays in onKey after this function's
    // locals are gone.
    engine.Input().onKey.push_back([&engine, folder](const KeyEvent& key) {
        if (key.key != KeyEvent::Key::Screenshot || !key.down) return;
        std::string path = ScreenshotPath(folder, engine.GetClock().Now(), engine.GetClock().FrameCount());
        if (engine.GetBackend().Screenshot(engine.Scene(), path))
            Log::Write(LogLevel::Info, fmt::format("Screenshot saved: {}", path));
    });

    engine.Input().onKey.push_back([&engine](const KeyEvent& key) {
        if (key.key == KeyEvent::Key::Fullscreen && key.down) engine.GetBackend().ToggleFullscreen();
    });

    FrameTimes times;
    using Steady = std::chrono::steady_clock;
    auto last = Steady::now();
    float dt = 1.f / 60.f;  // the first frame has nothing to measure
    auto done = [&] { return engine.QuitRequested() || (options.until && options.until()); };
    // dt is taken after Advance and used by the next step, so it includes the drawing and waiting
    // in between. With the default cap a stall of 2 s steps 0.1 s; a fixed step ignores both the
    // measure and the cap.
    auto step = [&] {
        engine.Advance(options.fixedDeltaTime > 0 ? options.fixedDeltaTime : std::min(dt, options.maxDeltaTime));
        auto now = Steady::now();
        dt = static_cast<float>(std::chrono::duration<double>(now - last).count());
        last = now;
    };
    auto frameStart = last;
    const bool headless = engine.GetBackend().Headless();
    while (!done() && engine.GetBackend().PollEvents(engine)) {
        step();
        // While a budget is set, further frames fill the picture's time before it is drawn.
        while (!headless && engine.FrameBudget() > 0 && !done() &&
               std::chrono::duration<double>(Steady::now() - frameStart).count() < engine.FrameBudget())
            step();
        const bool shown = engine.Present();
        const double period = engine.GetBackend().FramePeriod(engine.HasFocus(), shown);
        // Only the rest of the period is waited for: with 0.016 s wanted and 0.010 s spent, 0.006
        // s.
        if (period > 0)
            engine.GetBackend().Wait(period - std::chrono::duration<double>(Steady::now() - frameStart).count());
        auto now = Steady::now();
        times.Add(std::chrono::duration<double>(now - frameStart).count());
        frameStart = now;
        // One time is added per picture, so extra steps run under a budget do not use up the
        // limit.
        if (options.maxFrames > 0 && static_cast<int>(times.Count()) >= options.maxFrames) break;
    }
    return times;
}

}  // namespace platform
