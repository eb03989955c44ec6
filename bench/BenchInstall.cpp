/*
 * Gives a benchmark a game install in a uniquely named temp folder and can load the shipped game
 * into it. The engine and the other singletons are process-wide, so the constructor and the
 * destructor both reset them. UseShippedGame has to come before StartGame, which needs the paths
 * and template types it sets up.
 */
#include "bench/BenchInstall.h"

#include <fstream>
#include <random>

#include "app/game/GameComposition.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/Singleton.h"
#include "shell/ZRKGame.h"
#include "shell/ZRKMain.h"
#include "storage/ZRKDes.h"
#include "tests/support/engine/EngineFixture.h"

namespace fs = std::filesystem;

BenchInstall::BenchInstall() {
    std::random_device rd;
    mDir = fs::temp_directory_path() / ("cropfit-bench-" + std::to_string(rd()) + std::to_string(rd()));
    Reset(false);
}

BenchInstall::~BenchInstall() {
    platform::SingletonRegistry::ResetAll();
    // The error code keeps remove_all from throwing out of the destructor; a folder that cannot be
    // removed is left behind.
    std::error_code ec;
    fs::remove_all(mDir, ec);
}

void BenchInstall::Reset(bool keepData) {
    // Singletons first: they may still hold the folder's files open.
    platform::SingletonRegistry::ResetAll();
    if (!keepData) fs::remove_all(mDir);
    fs::create_directories(mDir);
    // Set again on each reset, after the singletons have been cleared.
    platform::Engine::Get().SetPersistentDataPath(mDir.string());
}

void BenchInstall::UseShippedGame() const {
    auto& engine = platform::Engine::Get();
    engine.GetClock().SetManual(true);
    engine.SetSettingsPath(BinDir() + "/Settings");
    engine.SetDataPath(BinDir() + "/data");
    ZRKMain::RegisterTemplateType();
    GameComposition::Install();
}

int BenchInstall::StartGame(int maxFrames) const {
    auto& engine = platform::Engine::Get();
    engine.GetResources().Instantiate("Scene", engine.Scene());
    int frames = 0;
    // Steps at 60 frames per second until the game reports it has started. The loop also ends at
    // maxFrames without an error, so 1200 allows 20 simulated seconds.
    for (; !(ZRKGame::Inst() && ZRKGame::Inst()->Started()) && frames < maxFrames; ++frames) engine.Step(1.f / 60);
    return frames;
}

void BenchInstall::WriteSettingsDocument(const std::string& name, const std::string& json) const {
    fs::create_directories(mDir / "Settings/Data");
    // Replaces a settings path set by UseShippedGame, so the two are not meant to be combined.
    platform::Engine::Get().SetSettingsPath((mDir / "Settings").string());
    ZRKDes::Bytes cipher = ZRKDes::DesEncrypt(ZRKDes::Bytes(json.begin(), json.end()));
    std::ofstream out(mDir / "Settings/Data" / (name + ".bytes"), std::ios::binary);
    out.write(reinterpret_cast<const char*>(cipher.data()), static_cast<std::streamsize>(cipher.size()));
}
