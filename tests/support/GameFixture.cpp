/*
 * Drives the game from a test on top of the engine fixture. A test brings up as much as it needs,
 * from the bare UI scene through the UI manager to the whole game, then opens screens and sends
 * pointer events. Queued events and started tasks are followed by stepped frames, because the
 * manual clock moves only when a test advances it. Screens are looked up by name in the UI
 * manager.
 */
#include "tests/support/GameFixture.h"

#include <fstream>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/Resources.h"
#include "shell/ZRKGame.h"
#include "shell/ZRKMain.h"
#include "storage/ZRKDes.h"
#include "ui/ZRKUI.h"
#include "ui/ZRKUIManager.h"

void GameFixture::SetUp() {
    // The base resets the singletons and sets the engine's paths, so the template root and types
    // are added after it.
    EngineFixture::SetUp();
    auto& engine = platform::Engine::Get();
    engine.GetResources().AddRoot(SourceDir() + "/tests/data/templates");
    ZRKMain::RegisterTemplateType();
}

void GameFixture::BuildSceneOnly() {
    auto& engine = platform::Engine::Get();
    engine.GetResources().Instantiate("UIRoot", engine.Scene());
}

bool GameFixture::StartGame(float seconds) {
    auto& engine = platform::Engine::Get();
    engine.GetResources().Instantiate("Scene", engine.Scene());
    // The game instance may not exist during the first frames, hence the null test before Started.
    return RunUntil([] { return ZRKGame::Inst() && ZRKGame::Inst()->Started(); }, seconds);
}

void GameFixture::StartUIManager() {
    BuildSceneOnly();
    platform::Engine::Get().StartTask(ZRKUIManager::Inst().OnInit());
    Frames(1);
}

// Points the engine at a settings folder inside the test's temporary data, which TearDown deletes.
// Call it before WriteDocument, which writes to mSettingsDir and would otherwise change the
// shipped settings. Without shippedConfig the Data folder starts empty.
void GameFixture::UseOwnSettings(bool shippedConfig) {
    std::filesystem::path settings = mDataDir / "Settings";
    std::filesystem::create_directories(settings / "Data");
    if (shippedConfig)
        std::filesystem::copy_file(BinDir() + "/Settings/Data/GameConfigIOS.bytes", settings / "Data/GameConfigIOS.bytes");
    mSettingsDir = settings.string();
    platform::Engine::Get().SetSettingsPath(mSettingsDir);
}

void GameFixture::WriteDocument(const std::string& name, const std::string& json) const {
    ZRKDes::Bytes plain(json.begin(), json.end());
    // Documents are stored encrypted, so the JSON goes through the same cipher class the game has.
    // An existing document of that name is replaced.
    ZRKDes::Bytes cipher = ZRKDes::DesEncrypt(plain);
    std::ofstream out(mSettingsDir + "/Data/" + name + ".bytes", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(cipher.data()), static_cast<std::streamsize>(cipher.size()));
}

bool GameFixture::Open(const std::string& screen, const platform::Args& args, float seconds) {
    ZRKUIManager::Inst().OpenUI(screen, args);
    // Opening may take several frames, so this steps until the screen reports open and returns
    // false if the time runs out.
    return RunUntil([&] { return IsOpen(screen); }, seconds);
}

bool GameFixture::IsOpen(const std::string& screen) { return ZRKUIManager::Inst().IsOpen(screen); }

platform::Node* GameFixture::Child(const std::string& screen, const std::string& path) {
    ZRKUI* ui = ZRKUIManager::Inst().GetUI(screen);
    return ui ? ui->GetNode()->Find(path) : nullptr;
}

void GameFixture::Tap(platform::Node* node, int settleFrames) {
    // A fatal assertion leaves only this helper; the calling test goes on with the failure
    // recorded.
    ASSERT_NE(node, nullptr);
    Tap(node->WorldPosition().XY(), settleFrames);
}

void GameFixture::Tap(platform::Vec2 at, int settleFrames) {
    auto& input = platform::Engine::Get().Input();
    input.Queue({platform::PointerEvent::Type::Press, at});
    // Press and release fall in separate frames, so the engine handles them as two moments of one
    // tap.
    Frames(1);
    input.Queue({platform::PointerEvent::Type::Release, at});
    Frames(settleFrames);
}

void GameFixture::Drag(platform::Vec2 from, platform::Vec2 to, int frames) {
    auto& input = platform::Engine::Get().Input();
    input.Queue({platform::PointerEvent::Type::Press, from});
    Frames(1);
    for (int i = 1; i <= frames; ++i) {
        // With 4 frames t is 0.25, 0.5, 0.75 and 1, so the last move lands exactly on the end
        // point before the release.
        float t = static_cast<float>(i) / static_cast<float>(frames);
        input.Queue({platform::PointerEvent::Type::Move, from + (to - from) * t});
        Frames(1);
    }
    input.Queue({platform::PointerEvent::Type::Release, to});
    Frames(1);
}
