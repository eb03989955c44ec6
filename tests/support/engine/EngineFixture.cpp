/*
 * Gives each test a newly reset engine with its own data folder, a fixed random seed and a clock
 * that moves only by stepped frames. The waiting helpers all go through Frames, so game time does
 * not depend on the speed of the machine.
 */
#include "tests/support/engine/EngineFixture.h"

#include <random>

#include "platform/Engine.h"
#include "platform/Singleton.h"

std::string BinDir() { return CROPFIT_BIN_DIR; }
std::string SourceDir() { return CROPFIT_SOURCE_DIR; }

void EngineFixture::SetUp() {
    platform::SingletonRegistry::ResetAll();
    platform::Log::SetConsoleLevel(platform::LogLevel::Warning);
    std::random_device rd;
    // Two random numbers keep test processes running side by side out of each other's folders.
    mDataDir = std::filesystem::temp_directory_path() / ("cropfit-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(mDataDir);
    mSettingsDir = BinDir() + "/Settings";
    auto& engine = platform::Engine::Get();
    engine.GetClock().SetManual(true);
    engine.SetPersistentDataPath(mDataDir.string());
    engine.SetSettingsPath(mSettingsDir);
    engine.SetDataPath(BinDir() + "/data");
    engine.Seed(12345);
}

void EngineFixture::TearDown() {
    // Singletons go first, so that none is still using the folder when it is removed.
    platform::SingletonRegistry::ResetAll();
    std::error_code ec;
    std::filesystem::remove_all(mDataDir, ec);
}

void EngineFixture::Frames(int n) {
    for (int i = 0; i < n; ++i) platform::Engine::Get().Step(1.f / 60);
}

// Adding a half rounds to the nearest frame: 0.33 s is 19.8 frames and becomes 20.
void EngineFixture::Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }

bool EngineFixture::RunUntil(const std::function<bool()>& done, float seconds) {
    int frames = static_cast<int>(seconds * 60);
    // The condition is tested before each frame, so one that already holds costs no game time.
    for (int i = 0; i < frames && !done(); ++i) Frames(1);
    return done();
}
