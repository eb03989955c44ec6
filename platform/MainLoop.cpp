#include "platform/MainLoop.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <ctime>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace platform {

std::string MainLoop::ScreenshotPath(const std::string& folder, double epochSeconds, int frame) {
    std::time_t t = static_cast<std::time_t>(epochSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    return fmt::format("{}/screenshot-{:%Y%m%d-%H%M%S}-{}.png", folder, local, frame);
}

FrameTimes MainLoop::Run(Engine& engine, const Options& options) {
    std::string folder =
        options.screenshotFolder.empty() ? engine.PersistentDataPath() + "/Screenshots" : options.screenshotFolder;
    engine.Input().onKey.push_back([&engine, folder](const KeyEvent& key) {
        if (key.key != KeyEvent::Key::Screenshot || !key.down) return;
        std::string path = ScreenshotPath(folder, engine.GetClock().Now(), engine.GetClock().FrameCount());
        if (engine.GetBackend().Screenshot(engine.Scene(), path))
            Log::Write(LogLevel::Info, fmt::format("Screenshot saved: {}", path));
    });

    FrameTimes times;
    auto last = std::chrono::steady_clock::now();
    float dt = 1.f / 60.f;  // the first frame has nothing to measure
    auto done = [&] { return engine.QuitRequested() || (options.until && options.until()); };
    while (!done() && engine.GetBackend().PollEvents(engine)) {
        engine.Step(options.fixedDeltaTime > 0 ? options.fixedDeltaTime : std::min(dt, options.maxDeltaTime));
        auto now = std::chrono::steady_clock::now();
        double elapsed = std::chrono::duration<double>(now - last).count();
        last = now;
        times.Add(elapsed);
        dt = static_cast<float>(elapsed);
        if (options.maxFrames > 0 && static_cast<int>(times.Count()) >= options.maxFrames) break;
    }
    return times;
}

}  // namespace platform
